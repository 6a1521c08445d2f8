# Shared steps of the end-to-end scripts: start the real program in a
# scratch directory with its own HOME, find its window, wait for its end.
# Sourced; sets $work, $pid and $window.

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }

work=$(mktemp -d)
pid=""
window=""
trap 'rm -rf "$work"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

# start_program PROGRAM [ARGS...]: output goes to $work/out.
start_program() {
  (cd "$work" && HOME="$work" exec "$@") >"$work/out" 2>&1 &
  pid=$!
}

# find_window: waits up to 10 s for the visible window titled Velmora.
find_window() {
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n1)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  echo "FAIL: no window titled Velmora"
  exit 1
}

# written_files: what the program wrote into its directory, one line.
written_files() { ls -A "$work" | grep -v -e '^out$' -e '^\.' | tr '\n' ' '; }

# expect_clean_exit WHAT: the program must end within 10 s with status 0
# and without printing anything.
expect_clean_exit() {
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program still runs after $1"
    exit 1
  fi
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || { echo "FAIL: exit status $status after $1"; cat "$work/out"; exit 1; }
  [ ! -s "$work/out" ] || { echo "FAIL: the program printed:"; cat "$work/out"; exit 1; }
}
