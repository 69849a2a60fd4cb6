#!/usr/bin/env bash
# Runs every benchmark executable of the build, reporting medians over repeated runs.
set -euo pipefail
build=${1:-build}
status=0
for exe in "$build"/bench/*/bench_*; do
    [ -x "$exe" ] || continue
    echo "== $(basename "$exe")"
    "$exe" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true || status=1
done
# The browser build's figures, when there is one (bench/web).
bash "$(dirname "$0")/../bench/web/run.sh" "$build" "${WEB_DIR:-build-web}" || status=1
exit $status
