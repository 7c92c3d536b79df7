#!/usr/bin/env bash
# run.sh BUILD SECONDS [TARGET...]
#
# Runs the fuzzers of a build side by side, by default all. With 0 seconds they only replay their seeds and the inputs
# in findings/<target>/, which is where an input belongs once its fault is mended.
set -euo pipefail
here=$(dirname "$0") build=$1 seconds=$2
shift 2
[[ $seconds =~ ^(0|[1-9][0-9]*)$ ]] || { echo "not a number of seconds: $seconds" >&2; exit 2; }
[ $# -gt 0 ] || set -- $(basename -s .cpp "$here"/targets/*.cpp)
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

fuzz() {
    local target=$1 work=$build/fuzz/$1 arguments input
    rm -rf "$work/seeds"
    mkdir -p "$work"/{seeds,corpus,found}
    # New inputs go to the first folder that is named.
    [ "$seconds" = 0 ] && arguments=(-runs=0) || arguments=(-max_total_time="$seconds" "$work/corpus")
    arguments+=("$work/seeds")
    [ ! -d "$here/findings/$target" ] || arguments+=("$here/findings/$target")

    # The length leaves room for inputs that overflow a 16-bit size.
    if "$build/bin/${target}_fuzzer" --seeds="$work/seeds" -artifact_prefix="$work/found/" -max_len=70000 -timeout=60 \
        "${arguments[@]}" >"$work/log" 2>&1; then
        echo "$target: no fault in $(sed -n 's/^Done \([0-9]* runs\).*/\1/p' "$work/log")"
        return
    fi
    grep -av '^\(#[0-9]\|INFO:\|Base64:\|0x\|.NEW_FUNC\)' "$work/log" | tail -n 100 | cut -c 1-300 >&2
    input=$(sed -n 's/.*Test unit written to //p' "$work/log")
    # A fault that comes before libFuzzer has begun lies in the seed that was written last.
    grep -aq '^INFO: Loaded' "$work/log" || input=$(sed -n 's/^INFO: seed file //p' "$work/log" | tail -n 1)
    echo "$target: FAILED on ${input:-no input}; the whole output is in $work/log" >&2
    return 1
}

jobs=() status=0
for target; do
    fuzz "$target" &
    jobs+=($!)
done
for job in "${jobs[@]}"; do wait "$job" || status=1; done
exit $status
