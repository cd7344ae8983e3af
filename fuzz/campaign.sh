#!/bin/sh
# A fuzzing campaign: each target runs SECONDS long from the kept corpus
# (fuzz/corpus/<target>/) and its seeds, the new coverage is merged into the
# kept corpus, and the inputs that failed a check are left in
# fuzz/findings/<target>/. Runs at the lowest priority.
#   fuzz/campaign.sh SECONDS [TARGET...]    (TARGET: rtf_read, word_list...)
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 SECONDS [TARGET...]" >&2
    exit 2
fi
seconds=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
targets=${*:-rtf_read rtf_roundtrip text_read word_list document_save}
build=$root/build/fuzz
bin=$build/bin

cd "$root"
[ -f "$build/build.ninja" ] || cmake --preset fuzz >/dev/null
programs=
for target in $targets; do
    programs="$programs fuzz_$target"
done
# shellcheck disable=SC2086 # one argument per target
nice -n 19 cmake --build "$build" -j2 --target $programs >/dev/null

summary=$(mktemp)
for target in $targets; do
    corpus=$root/fuzz/corpus/$target
    findings=$root/fuzz/findings/$target
    work=$(mktemp -d)
    mkdir -p "$corpus" "$findings"

    # The entropic schedule counts the runs that reach each feature and keeps
    # as "rare" the hundred rarest and every one reached fewer times than the
    # threshold (255 by default). The libFuzzer of clang 14 looks each feature
    # of each run up in that list one by one: with thousands of features under
    # 255 that lookup took a third of every run. The hundred rarest, which
    # steer the schedule, stay rare whatever the threshold.
    set -- -max_len=8192 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -entropic_feature_frequency_threshold=8
    case $target in
    rtf_*) set -- "$@" -dict="$root/fuzz/rtf.dict" ;;
    esac
    seeds=
    case $target in
    rtf_*) seeds=$root/tests/data/rtf/files ;;
    esac

    log=$work.log
    echo "== fuzz_$target, ${seconds} s"
    # New inputs land in the first folder, the work folder; a failed check
    # ends the run early, its input saved in the findings.
    # shellcheck disable=SC2086 # no seed folder for some targets
    nice -n 19 "$bin/fuzz_$target" "$@" -max_total_time="$seconds" \
        -artifact_prefix="$findings/" "$work" "$corpus" $seeds >"$log" 2>&1 || true

    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    features=$(grep -o 'ft: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)

    # The kept corpus again minimised: the inputs of the old corpus and of this
    # run that reach new code (edges, not hit counts: -use_counters=0), the
    # smallest first.
    merged=$(mktemp -d)
    if nice -n 19 "$bin/fuzz_$target" -merge=1 -use_counters=0 -max_len=8192 -timeout=10 \
        -rss_limit_mb=2048 \
        "$merged" "$corpus" "$work" >>"$log" 2>&1 && [ -n "$(ls -A "$merged")" ]; then
        rm -f "$corpus"/*
        mv "$merged"/* "$corpus"/
    else
        echo "   the merge failed: the kept corpus is left as it was"
    fi
    rm -rf "$merged"
    rm -rf "$work"

    found=0
    for input in "$findings"/*; do
        [ -f "$input" ] || continue
        found=$((found + 1))
        echo "   finding: $input"
        echo "   replay:  $bin/fuzz_$target $input"
    done
    grep -m 1 -A 3 'ERROR:\|check failed' "$log" | sed 's/^/   /' || true
    echo "   log: $log"
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$target" "${executions:-?}" "${speed:-?}" \
        "${coverage:-?}" "${features:-?}" "$(find "$corpus" -type f | wc -l)" "$found" >>"$summary"
done

echo
printf 'target\texecutions\texec/s\tcoverage\tfeatures\tcorpus\tfindings\n'
cat "$summary"
rm -f "$summary"
