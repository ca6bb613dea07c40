#!/usr/bin/env bash
# Sets up, builds and packs Orvalen as a Debian package: orvalen_<version>_<arch>.deb in
# the build folder (build/, or the folder given). Builds no test or benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build}"
scripts/setup.sh package
scripts/build.sh app "$dir"
(cd "$dir" && cpack -G DEB)
