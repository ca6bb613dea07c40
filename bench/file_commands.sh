#!/usr/bin/env bash
# Save As and Open, each through Qt's file dialog, in the application as built in each given
# build folder and in a bare Qt frame that shows the same dialog and writes or reads a file of
# the same size (bench/file_commands). The programs take turns, a few runs each, until every
# one has made <runs> timed runs; the median and 90th percentile of each are printed, and
# their ratio to the bare frame's.
#   bench/file_commands.sh <runs> <build folder>...
# The first build folder's file_commands runs the bare frame. QT_QPA_PLATFORM is taken from
# the environment (offscreen when unset); under X, set DISPLAY and leave it empty.
set -euo pipefail

runs=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM-offscreen} HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" XDG_CACHE_HOME="$work/home/cache"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"

names=(qt)
programs=("$1/bench/file_commands qt")
for build in "$@"; do
    names+=("$build")
    programs+=("$build/bench/file_commands app")
done
per=4
for command in saveas open; do
    for ((done = 0; done < runs; done += per)); do
        n=$((runs - done < per ? runs - done : per))
        for i in "${!programs[@]}"; do
            folder="$work/f$i"
            rm -rf "$folder"
            mkdir -p "$folder"
            cp "$1/VORN.mdb" "$folder/"
            if ! ${programs[$i]} "$command" "$n" "$folder" >>"$work/$command-$i.txt" \
                2>"$work/stderr"; then
                tail -5 "$work/stderr" >&2
                exit 1
            fi
        done
    done
done

python3 - "$work" "${names[@]}" <<'PY'
import math, statistics, sys
work, names = sys.argv[1], sys.argv[2:]
for command in ("saveas", "open"):
    times = [sorted(float(x) for x in open(f"{work}/{command}-{i}.txt")) for i in range(len(names))]
    base = statistics.median(times[0])
    print(f"{command}: median / p90 ms (median ratio to qt), {len(times[0])} runs each")
    for name, t in zip(names, times):
        p90 = t[math.ceil(0.9 * len(t)) - 1]
        print(f"  {name:40s} {statistics.median(t):7.1f} {p90:7.1f}  {statistics.median(t) / base:5.2f}")
PY
