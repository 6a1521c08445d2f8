#!/usr/bin/env bash
# Installs what is missing, builds and runs every test headless: one
# virtual X display (large enough for a 1920x1080 window) serves all tests
# that need a screen; ctest's summary is the last word.
#
# The display is started with -noreset: otherwise the server resets itself
# whenever its last client leaves, which happens between the tests, and a
# program that connects during the reset cannot open the display.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh || exit 1
scripts/build.sh || exit 1
cd build
exec xvfb-run -a -s "-screen 0 2560x1600x24 -nolisten tcp -noreset" \
  ctest --output-on-failure -j "$(nproc)" --timeout 120
