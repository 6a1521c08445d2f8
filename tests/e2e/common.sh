# Shared steps of the end-to-end scripts: start the real program in a
# scratch directory with its own HOME, find its window, wait for its end.
# Sourced; sets $work, $pid and $window. Every wait ends within seconds; a
# failure says whether the program still runs, how it ended and what it
# printed.

[ -n "${DISPLAY:-}" ] || { echo "no display"; exit 1; }

# Scratch directories lie in the build tree and carry the number of the
# script that made them, so that the toolkit tests' processes remove those
# of scripts that were killed before they could clean up.
output="${VELMORA_TEST_OUTPUT_DIR:?the build tree sets VELMORA_TEST_OUTPUT_DIR}"
scratch="$output/scratch"
failures="$output/failures"
mkdir -p "$scratch" "$failures" || exit 1

work=$(mktemp -d "$scratch/e2e-$$-XXXXXX") || exit 1
pid=""
window=""
trap 'rm -rf "$work"; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT

# start_program PROGRAM [ARGS...]: output goes to $work/out.
start_program() {
  (cd "$work" && HOME="$work" exec "$@") >"$work/out" 2>&1 &
  pid=$!
}

# program_state: whether the program still runs or how it ended, and what
# it printed.
program_state() {
  if [ -z "$pid" ]; then
    echo "the program has ended"
  elif kill -0 "$pid" 2>/dev/null; then
    echo "the program still runs (pid $pid)"
  else
    wait "$pid"
    echo "the program has ended with exit status $?"
    pid=""
  fi
  if [ -s "$work/out" ]; then
    echo "it printed:"
    sed 's/^/  /' "$work/out"
  else
    echo "it printed nothing"
  fi
}

# fail WHAT: reports the failure with the program's state and ends.
fail() {
  echo "FAIL: $*"
  program_state
  exit 1
}

# find_window: waits up to 20 s for the visible window titled Velmora, and
# no longer than the program runs.
find_window() {
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -n1)
    [ -n "$window" ] && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  fail "no window titled Velmora"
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
  kill -0 "$pid" 2>/dev/null && fail "the program still runs 10 s after $1"
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || { echo "FAIL: exit status $status after $1"; program_state; exit 1; }
  [ ! -s "$work/out" ] || { echo "FAIL: the program printed something after $1"; program_state; exit 1; }
}
