#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in its own folder and
# runs the whole test suite there. The first finding of either ends its test with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-sanitize}"
jobs="${2:-4}"

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_SANITIZE=ON > /dev/null
cmake --build "$dir" -j "$jobs"

# fontconfig keeps its configuration for the life of the process by design; that one
# allocation is the only leak the suite may show.
export LSAN_OPTIONS="suppressions=$PWD/tools/sanitize.supp:print_suppressions=0"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd "$dir"
ctest --output-on-failure -j "$jobs" --timeout 900
