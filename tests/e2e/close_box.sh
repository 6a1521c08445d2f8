#!/usr/bin/env bash
# Starts the real program and closes its window as the close box does: the
# program must end at once, with no question, exit status 0 and no file.
set -u
program="$1"
close_request="$2"
. "$(dirname "$0")/common.sh"

start_program "$program"
find_window
sleep 0.3
timeout 10 "$close_request" "$window" || fail "the close request could not be sent"

expect_clean_exit "the close request"
leftovers=$(written_files)
[ -z "$leftovers" ] || { echo "FAIL: files written: $leftovers"; exit 1; }
echo "PASS: the close request ends the program with 0, writing nothing"
