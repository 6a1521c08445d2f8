#!/usr/bin/env bash
# Starts the real program on the current display, finds its window, opens
# the menus with the keyboard and ends the program with "&Beenden".
set -u
program="$1"
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }

home=$(mktemp -d)
trap 'rm -rf "$home"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT
HOME="$home" "$program" --an-option-the-toolkit-would-reject extra args >"$home/out" 2>&1 &
pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window titled Velmora"; exit 1; }
echo "window $window: $(xdotool getwindowname "$window")"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowactivate --sync "$window"
sleep 0.3
# Alt+D opens "&Datei", B selects "&Beenden".
xdotool key --window "$window" --clearmodifiers alt+d
sleep 0.5
xdotool key --clearmodifiers b

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program still runs after Alt+D, B"
  exit 1
fi
wait "$pid"
status=$?
pid=""
if [ -s "$home/out" ]; then
  echo "program printed:"; cat "$home/out"
fi
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; exit 1; }
[ ! -s "$home/out" ] || { echo "FAIL: the program printed a message"; exit 1; }
echo "PASS: window shown, menus answer the keyboard, Beenden exits with 0"
