#!/usr/bin/env bash
# Starts the real program on the current display with arguments it must
# ignore, opens "&Datei" with the keyboard and ends it with "&Beenden".
set -u
program="$1"
. "$(dirname "$0")/common.sh"

start_program "$program" --an-option-the-toolkit-would-reject extra args
find_window
echo "window $window: $(xdotool getwindowname "$window")"

timeout 10 xdotool windowfocus --sync "$window" || echo "note: the window did not take the focus within 10 s"
sleep 0.3
# Alt+D opens "&Datei", B selects "&Beenden".
xdotool key --clearmodifiers alt+d
sleep 0.5
xdotool key --clearmodifiers b

expect_clean_exit "Alt+D, B"
echo "PASS: window shown, menus answer the keyboard, Beenden exits with 0"
