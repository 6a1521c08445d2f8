#!/usr/bin/env bash
# Starts the real program and closes its window as the close box does: the
# program must end at once, with no question and exit status 0.
set -u
program="$1"
close_request="$2"
[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT
cd "$work"
HOME="$work" "$program" >"$work/out" 2>&1 &
pid=$!

window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window titled Velmora"; exit 1; }
sleep 0.3
"$close_request" "$window" || exit 1

for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program still runs after the close request"
  exit 1
fi
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$work/out"; exit 1; }
[ ! -s "$work/out" ] || { echo "FAIL: the program printed:"; cat "$work/out"; exit 1; }
leftovers=$(ls -A "$work" | grep -v '^out$' | grep -v '^\.' || true)
[ -z "$leftovers" ] || { echo "FAIL: files written: $leftovers"; exit 1; }
echo "PASS: the close request ends the program with 0, writing nothing"
