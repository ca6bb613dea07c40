#!/usr/bin/env bash
# How the program is put together: platform/printing stands below platform/dialogs, whose
# backend prints through it, and includes nothing of it; platform/windows stands below
# platform/accessible; and the program holds none of the code that only the tests and
# benchmarks use (the scripted backend, the screen-reader probes).
# Usage: tests/layout_test.sh SOURCE-DIR PROGRAM
set -euo pipefail
src="$1"
program="$2"
bad=0

if grep -rn '#include "platform/dialogs/' "$src/platform/printing"; then
  echo "platform/printing includes platform/dialogs, which includes it" >&2
  bad=1
fi

if grep -rn '#include "platform/accessible/' "$src/platform/windows"; then
  echo "platform/windows includes platform/accessible, which includes it" >&2
  bad=1
fi

testOnly="$(nm -C "$program" | grep -E 'ScriptedBackend|ReachesScreenReader|SayAssistiveTechnologyListens|AccessibleGrid::(Order|Builds)\b' || true)"
if [ -n "$testOnly" ]; then
  head -n 5 <<<"$testOnly"
  echo "$program holds code that only the tests use" >&2
  bad=1
fi
exit "$bad"
