#!/usr/bin/env bash
# Configures and builds Orvalen into build/ (or the folder given): `app`, the application
# and its template alone; `all`, the tests and benchmarks too.
# Usage: scripts/build.sh app|all [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  app) with=OFF ;;
  all) with=ON ;;
  *)
    echo "usage: scripts/build.sh app|all [build-dir]" >&2
    exit 2
    ;;
esac
dir="${2:-build}"
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DORVALEN_BUILD_TESTS="$with" -DORVALEN_BUILD_BENCH="$with" >/dev/null
cmake --build "$dir" -j"$(nproc)"
