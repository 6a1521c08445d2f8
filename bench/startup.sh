#!/usr/bin/env bash
# Start-up of velmora against a program with one empty frame, both built
# the same way, measured from outside on a fresh virtual display: the time
# from starting each program until its window first shows its final
# picture, over many runs taken in turns. Prints every run, the medians and
# their ratio.
#
#   bash bench/startup.sh [BUILD_DIR [RUNS]]
#
# BUILD_DIR must have been configured with -DVELMORA_BENCHMARKS=ON and
# built (bench/run.sh does both); RUNS defaults to 30.
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build-bench}")
runs="${2:-30}"
for f in velmora bench/empty_frame bench/startup_probe; do
  [ -x "$build/$f" ] || { echo "missing $build/$f: build with -DVELMORA_BENCHMARKS=ON first"; exit 1; }
done
exec xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp" \
  "$build/bench/startup_probe" "$runs" \
  "Leerer Rahmen" "$build/bench/empty_frame" \
  "Velmora" "$build/velmora"
