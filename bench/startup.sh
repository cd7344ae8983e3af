#!/bin/bash
# Times the start of the whole program until its window is mapped: starts it
# RUNS times and polls the display every 10 ms for a visible window of class
# "ondaline". Beside the time, the processor time the program's threads
# have used by then, which a busy machine changes less (a late poll counts
# what the program did after its window was mapped). Needs a display with a
# window manager (DISPLAY) and xdotool.
# Usage: bench/startup.sh [PROGRAM] [RUNS] [FILE]; prints each run and the
# medians, in seconds.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/release/bin/ondaline}
runs=${2:-11}
file=${3:-}

if [ -z "${DISPLAY:-}" ]; then
    echo "startup.sh: no DISPLAY (start Xvfb and a window manager first)" >&2
    exit 1
fi
if xdotool search --onlyvisible --class ondaline >/dev/null 2>&1; then
    echo "startup.sh: an ondaline window is already shown on $DISPLAY" >&2
    exit 1
fi

# A state folder of its own: no recovered copy of an earlier run is touched.
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT

# Processor time of every thread of process pid so far, in nanoseconds.
cpu_time() {
    local total=0 ran rest
    for stat in /proc/"$1"/task/*/schedstat; do
        read -r ran rest <"$stat" && total=$((total + ran))
    done
    echo "$total"
}

seconds() {
    printf '%d.%03d' $(($1 / 1000000000)) $(($1 / 1000000 % 1000))
}

times=()
cpus=()
for ((run = 1; run <= runs; ++run)); do
    start=$(date +%s%N)
    XDG_STATE_HOME=$state "$program" ${file:+"$file"} >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --class ondaline >/dev/null 2>&1; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "startup.sh: the program ended before its window was shown" >&2
            exit 1
        fi
        sleep 0.01
    done
    end=$(date +%s%N)
    cpu=$(cpu_time "$pid")
    kill "$pid"
    wait "$pid" || true
    times+=("$(seconds $((end - start)))")
    cpus+=("$(seconds "$cpu")")
    echo "startup: run $run: ${times[-1]} s, processor ${cpus[-1]} s"
done

median() {
    printf '%s\n' "$@" | sort -n | sed -n "$((($# + 1) / 2))p"
}
echo "startup: median $(median "${times[@]}") s, processor $(median "${cpus[@]}") s ($runs runs)"
