#!/usr/bin/env bash
# Each action done for the first time in a fresh process (bench/first_actions): Define Options,
# Set Cost Coefficients, Calculate with a default level and with custom maintenance, in each
# build in turn, the order rotated from one round to the next. Prints each build's median wall
# and CPU milliseconds of each action, and their ratios to the first build's.
#   bench/first_actions.sh <rounds> <build folder>...
set -euo pipefail

rounds=${1:?usage: bench/first_actions.sh rounds build...}
shift
builds=("$@")
((${#builds[@]} > 0)) || { echo "usage: bench/first_actions.sh rounds build..." >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the user's own settings or files is read or written.
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} HOME="$work" XDG_RUNTIME_DIR="$work" \
    XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

actions=(define costs default custom)
n=${#builds[@]}
for ((round = 0; round < rounds; ++round)); do
    for action in "${actions[@]}"; do
        for ((k = 0; k < n; ++k)); do
            b=$(((k + round) % n))
            "${builds[b]}/bench/first_actions" "$action" 2>/dev/null | sed "s|^|$b |" >>"$work/times"
        done
    done
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf '%-8s %-40s %10s %10s %8s %8s\n' action build wall_ms cpu_ms wall_x cpu_x
for action in "${actions[@]}"; do
    for ((b = 0; b < n; ++b)); do
        wall=$(awk -v b="$b" -v a="$action" '$1 == b && $2 == a { print $3 }' "$work/times" | median)
        cpu=$(awk -v b="$b" -v a="$action" '$1 == b && $2 == a { print $4 }' "$work/times" | median)
        ((b == 0)) && { wall0=$wall; cpu0=$cpu; }
        awk -v a="$action" -v name="${builds[b]}" -v w="$wall" -v c="$cpu" -v w0="$wall0" -v c0="$cpu0" \
            'BEGIN { printf "%-8s %-40s %10.2f %10.2f %8.3f %8.3f\n", a, name, w, c, w / w0, c / c0 }'
    done
done
