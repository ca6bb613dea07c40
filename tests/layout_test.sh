#!/usr/bin/env bash
# How the program is put together: platform/printing stands below platform/dialogs, whose
# backend prints through it, and includes nothing of it; and the program holds none of the
# code that only the tests and benchmarks use (the scripted backend).
# Usage: tests/layout_test.sh SOURCE-DIR PROGRAM
set -euo pipefail
src="$1"
program="$2"
bad=0

if grep -rn '#include "platform/dialogs/' "$src/platform/printing"; then
  echo "platform/printing includes platform/dialogs, which includes it" >&2
  bad=1
fi

scripted="$(nm -C "$program" | grep 'ScriptedBackend' || true)"
if [ -n "$scripted" ]; then
  head -n 5 <<<"$scripted"
  echo "$program holds the scripted backend" >&2
  bad=1
fi
exit "$bad"
