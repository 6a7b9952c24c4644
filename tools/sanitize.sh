#!/usr/bin/env bash
# The sanitizer runs: the whole test suite under AddressSanitizer with
# UndefinedBehaviorSanitizer (build-asan/), then the tests where threads meet under
# ThreadSanitizer (build-tsan/, suppressions in tools/tsan.supp). Any report fails its
# test, and a failed test fails the script.
#
#   bash tools/sanitize.sh [asan|tsan]   (both when none is named)
#
# QUORLAN_JOBS sets the compile and test jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."

which=${1:-all}
jobs=${QUORLAN_JOBS:-$(nproc)}

# The tests ThreadSanitizer runs: the worker, the engine's stop request and the display
# read while it thinks, and the window driving the real worker. Kept to these: each engine
# takes a 256 MiB table, and TSan's shadow multiplies what a process maps.
tsan_tests='^(WorkerTest\.|EngineInterface\.|Deepen\.TheStopRequest|main_window_test$)'
tsan_targets=(test_control test_engine_interface test_search main_window_test)

# Prints the tests run and the sanitizer reports in a build's last test log.
summary() {
    local build=$1 log=$1/Testing/Temporary/LastTest.log
    local run reports
    run=$(grep -c '^[0-9]*/[0-9]* Testing:' "$log" || true)
    reports=$(grep -c -E '^(==[0-9]+==ERROR: |WARNING: ThreadSanitizer|SUMMARY: UndefinedBehaviorSanitizer)|runtime error:' \
        "$log" || true)
    echo "$build: $run tests run, $reports sanitizer reports"
}

status=0

if [ "$which" = all ] || [ "$which" = asan ]; then
    # -O1 with the asserts live: the checks fire where they would in a debug build, and
    # the searches stay quick enough for their tests.
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DQUORLAN_SANITIZE=ON >/dev/null
    cmake --build build-asan -j"$jobs"
    ASAN_OPTIONS=halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 900 || status=1
    summary build-asan
fi

if [ "$which" = all ] || [ "$which" = tsan ]; then
    cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
        -DQUORLAN_TSAN=ON >/dev/null
    cmake --build build-tsan -j"$jobs" --target "${tsan_targets[@]}"
    # The longest history, so that both stacks of a report are restored and the
    # suppressions, which match frames, see them.
    TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 history_size=7 suppressions=$PWD/tools/tsan.supp" \
        ctest --test-dir build-tsan --output-on-failure -j"$jobs" --timeout 900 -R "$tsan_tests" || status=1
    summary build-tsan
fi

exit $status
