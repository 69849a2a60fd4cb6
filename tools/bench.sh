#!/usr/bin/env bash
# Runs every benchmark executable of the build (medians over repeated runs), then prints one
# summary table: each figure, its target, the reference timed in the same run, and whether the
# target holds. Windowed figures need a display: without one the run goes under Xvfb. The
# programs' logs go to BUILD/bench_*.log.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ] && [ -z "${QUILL_BENCH_UNDER_XVFB:-}" ] && command -v xvfb-run >/dev/null; then
    QUILL_BENCH_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$@"
fi
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
status=0
for exe in "$build"/bench/*/bench_*; do
    [ -x "$exe" ] || continue
    name=$(basename "$exe")
    echo "== $name"
    "$exe" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        --benchmark_out="$results/$name.json" --benchmark_out_format=json \
        2>"$build/$name.log" || status=1
done
# The browser build's figures, when there is one (bench/web).
bash "$(dirname "$0")/../bench/web/run.sh" "$build" "${WEB_DIR:-build-web}" || status=1
python3 "$here/bench_summary.py" "$results"/*.json || status=1
exit $status
