#!/usr/bin/env bash
# Configures build/ and builds the given targets there, or every target
# when none is given. Both ways share one configuration, so a later build
# of everything reuses what an earlier one of a single target made.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
targets=()
for target in "$@"; do
  targets+=(--target "$target")
done
cmake --build build -j "$(nproc)" ${targets[@]+"${targets[@]}"}
