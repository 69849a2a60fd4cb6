#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer in their own folder and runs each for a bounded
# time. The corpus in the tree seeds each run; new inputs and any crash go to the build folder,
# never into the tree (copy a crash into fuzz/corpus/<name>/ once it is fixed, so it is replayed
# by every test run from then on).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${1:-build-fuzz}"
seconds="${2:-60}"
jobs="${3:-4}"

runtime() {
    local lib
    lib=$(clang -print-file-name=libclang_rt.fuzzer-x86_64.a 2> /dev/null || true)
    [[ -n "$lib" && -f "$lib" ]]
}
if ! command -v clang++ > /dev/null || ! runtime; then
    echo "make fuzz: installing clang and its fuzzer runtime"
    if [[ $(id -u) -eq 0 ]]; then
        apt-get install -y clang libclang-rt-dev
    elif command -v sudo > /dev/null; then
        sudo apt-get install -y clang libclang-rt-dev
    else
        echo "make fuzz: install clang and libclang-rt-dev (Debian packages) first" >&2
        exit 1
    fi
fi

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILL_FUZZ=ON \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
cmake --build "$dir" -j "$jobs" --target fuzz_csv fuzz_control fuzz_prefs

export LSAN_OPTIONS="suppressions=$PWD/tools/sanitize.supp:print_suppressions=0"
export QUILL_ASSETS="$PWD/assets"
status=0
for target in csv control prefs; do
    work="$dir/fuzz-work/$target"
    mkdir -p "$work/corpus" "$work/artifacts"
    echo "== fuzz_$target for ${seconds}s"
    if ! "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" "fuzz/corpus/$target" \
        > "$work/log.txt" 2>&1; then
        echo "fuzz_$target found a fault; see $work/log.txt and $work/artifacts/" >&2
        status=1
    fi
    tail -n 2 "$work/log.txt"
done
exit $status
