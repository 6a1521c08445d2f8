#!/usr/bin/env bash
# Builds the benchmarks into build-bench/ (optimised, tests left as they
# are configured) and runs them: first the picture against its limits with
# its ratios and allocation count, then the start-up against an empty frame.
# Takes a few minutes; arguments go to the picture benchmark (for example
# --benchmark_filter=1920x1080).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCHMARKS=ON >/dev/null
cmake --build build-bench -j "$(nproc)" --target velmora picture_bench empty_frame startup_probe >/dev/null

# The benchmark times each picture in rounds with its limits, so that its
# ratios compare figures taken side by side; the summary takes the median
# of the repetitions.
status=0
xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp" \
  build-bench/bench/picture_bench \
  --benchmark_repetitions=8 \
  --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
  --benchmark_counters_tabular=true "$@" || status=$?
echo
bash bench/startup.sh build-bench 30 || status=$?
exit "$status"
