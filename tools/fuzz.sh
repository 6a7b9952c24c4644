#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang in build-fuzz/ and runs each for a
# number of seconds over a working corpus grown from its seeds, then prints per target
# the executions per second, the total executions, the coverage (edges) and the faults.
#
#   bash tools/fuzz.sh [-j parallel runs] [seconds per target, default 60] [target ...]
#
# QUORLAN_JOBS sets the compile jobs (default: all cores).
# A fault leaves its input in build-fuzz/fuzz-faults/<target>/ (emptied at the start of
# the target's next run: keep the input among the seeds once the fault is fixed) and
# makes the script exit with 1. The working corpora stay in build-fuzz/fuzz-corpus/, so
# later runs go on from where earlier ones stopped.
set -euo pipefail
cd "$(dirname "$0")/.."

parallel=1
if [ "${1:-}" = -j ]; then
    parallel=$2
    shift 2
fi
seconds=${1:-60}
shift || true
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
    echo "usage: bash tools/fuzz.sh [-j N] [seconds] [target ...]" >&2
    exit 2
fi

build=build-fuzz
cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORLAN_FUZZ=ON >/dev/null

targets=("$@")
if ((${#targets[@]} == 0)); then
    for f in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
cmake --build "$build" -j"${QUORLAN_JOBS:-$(nproc)}" --target "${targets[@]}"

logs=$build/fuzz-logs
mkdir -p "$logs"

run_one() {
    local t=$1
    local corpus=$build/fuzz-corpus/$t faults=$build/fuzz-faults/$t
    rm -rf "$faults"
    mkdir -p "$corpus" "$faults"
    # New inputs go to the first folder; the committed seeds are only read. Leaks count
    # as faults; a unit slower than 20 s is a hang, also a fault.
    "$build/tests/fuzz/$t" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
        -artifact_prefix="$faults/" "$corpus" "tests/fuzz/corpus/$t" >"$logs/$t.log" 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
    run_one "$t" &
    running=$((running + 1))
    if ((running >= parallel)); then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-22s %12s %14s %8s %7s\n' target exec/s executions edges faults
for t in "${targets[@]}"; do
    log=$logs/$t.log
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
    total=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    edges=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | cut -d' ' -f2)
    found=$(find "$build/fuzz-faults/$t" -type f -regex '.*/\(crash\|leak\|timeout\|oom\)-.*' | wc -l)
    # A run that ended without its final figures died in a way libFuzzer did not catch.
    if [ -z "$total" ] && [ "$found" -eq 0 ]; then found=1; fi
    printf '%-22s %12s %14s %8s %7s\n' "$t" "${rate:--}" "${total:--}" "${edges:--}" "$found"
    if [ "$found" -ne 0 ]; then
        status=1
        find "$build/fuzz-faults/$t" -type f -printf '    fault input: %p\n'
        grep -m 1 -E '^(==[0-9]+==ERROR|SUMMARY)' "$log" | sed 's/^/    /' || true
    fi
done
exit $status
