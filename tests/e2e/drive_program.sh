#!/usr/bin/env bash
# Drives the real program from outside with the keyboard, as a user does:
# switches the display options, changes the gain, sets values in the
# parameter dialog, saves pictures through the file chooser, cancels a
# save and quits with "&Beenden". Each saved file must be a BMP of the
# window's client size that holds exactly the pixels of the window's
# client area (read from the X server) and the picture computed for the
# same state by the helper.
set -u
program="$1"
expected="$2"
. "$(dirname "$0")/common.sh"

# The chooser's settings stay in memory: without a session bus the
# toolkit would print a warning for each one it stores.
export GSETTINGS_BACKEND=memory

# poll TRIES COMMAND...: runs COMMAND every 0.1 s until it succeeds.
poll() {
  local tries=$1; shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

visible() { xdotool search --onlyvisible "$@" 2>/dev/null | head -n1; }
shown() { [ -n "$(visible "$@")" ]; }
gone() { [ -z "$(visible "$@")" ]; }
windows() { xdotool search --onlyvisible --class velmora 2>/dev/null | sort; }
# new_windows BEFORE: the visible windows of the program not in BEFORE.
new_windows() { comm -13 <(echo "$1") <(windows); }
opened_since() { [ -n "$(new_windows "$1")" ]; }
all_closed() {
  local w
  for w in $1; do
    xdotool search --onlyvisible --class velmora 2>/dev/null | grep -qx "$w" && return 1
  done
  return 0
}

focus() {
  timeout 10 xdotool windowfocus --sync "$1" 2>/dev/null || timeout 10 xdotool windowactivate --sync "$1"
}

# open_menu ALT-KEY: opens a menu with its mnemonic and waits for it to
# show; sets $popup to its window.
open_menu() {
  local before
  focus "$window"
  before=$(windows)
  xdotool key --clearmodifiers "$1"
  poll 50 opened_since "$before" || fail "menu $1 did not open"
  popup=$(new_windows "$before")
}

# menu ALT-KEY DOWNS: opens a menu, moves DOWNS entries down from the first
# and chooses the entry.
menu() {
  open_menu "$1"
  local k
  for ((k = 0; k < $2; k++)); do xdotool key Down; done
  xdotool key Return
  poll 50 all_closed "$popup" || fail "menu $1 did not close"
}

settings() { menu alt+e "$1"; }  # 0 Generator, 1 Punktiert, 2 Skala, 3 höher, 4 niedriger, 5 aus, 6 Parameter

# open_chooser NAME: "Abbild speichern..." with NAME typed into the
# chooser's name field.
open_chooser() {
  menu alt+d 0
  poll 100 shown --name '^Select a file$' || fail "no file chooser"
  focus "$(visible --name '^Select a file$')"
  xdotool type --delay 30 "$1"
}

# save NAME: NAME typed into the chooser and confirmed with Enter.
save() {
  open_chooser "$1"
  # The chooser takes an Enter pressed within about 0.1 s of the last
  # letter for part of the typing and drops it; a user who sees nothing
  # happen presses Enter again.
  local presses=0
  while shown --name '^Select a file$' && [ "$presses" -lt 3 ]; do
    sleep 0.3
    xdotool key Return
    presses=$((presses + 1))
    poll 30 gone --name '^Select a file$'
  done
  gone --name '^Select a file$' || fail "the chooser stayed open after $presses times Enter"
  [ "$presses" -eq 1 ] || echo "note: the chooser took Enter only after $presses presses"
}

# differing A B: the number of pixels in which two pictures differ.
differing() { compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1; }

client_width=0
client_height=0

# The window's client area: the bottom client_height rows of the top-level
# window (the menu bar lies above it; there is no frame without a window
# manager).
screenshot() {
  import -window "$window" "png:$work/.shot-full.png" 2>/dev/null &&
    convert "$work/.shot-full.png" -gravity SouthWest -crop "${client_width}x${client_height}+0+0" +repage \
      "png:$1"
}

screen_shows() { screenshot "$work/.shot.png" && [ "$(differing "$1" "$work/.shot.png")" = 0 ]; }

# check_saved FILE EXPECTED-OPTIONS...: FILE is a BMP of the client size that
# equals the window and the helper's picture for the options.
check_saved() {
  local name="$1"; shift
  local file="$work/$name"
  [ -f "$file" ] || fail "$name was not written (files: $(written_files))"
  [ "$(head -c 2 "$file")" = "BM" ] || fail "$file is no BMP"
  read -r client_width client_height < <(identify -format '%w %h\n' "$file")
  local window_width
  window_width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
  [ "$client_width" = "$window_width" ] || fail "$file is $client_width wide, the window $window_width"
  # After the chooser has gone the window repaints where it lay.
  poll 100 screen_shows "$file" || {
    cp "$work/.shot.png" "$failures/e2e-window.png"
    cp "$file" "$failures/e2e-saved.bmp"
    fail "$file differs from the window in $(differing "$file" "$work/.shot.png") pixels (kept in $failures/e2e-*)"
  }
  timeout 60 "$expected" "$work/.expected.ppm" "$client_width" "$client_height" "$@" || fail "helper failed"
  local d
  d=$(differing "$file" "$work/.expected.ppm")
  [ "$d" = 0 ] || {
    cp "$work/.expected.ppm" "$failures/e2e-expected.ppm"
    cp "$file" "$failures/e2e-saved.bmp"
    fail "$file differs from the expected picture in $d pixels (kept in $failures/e2e-*)"
  }
  echo "ok: $name ${client_width}x${client_height} equals the window and the picture for $*"
}

start_program "$program"
find_window
timeout 10 xdotool windowsize --sync "$window" 900 520 2>/dev/null || xdotool windowsize "$window" 900 520

# 1. Generator and points on, gain 10 + 5 + 5 - 5; saved under the BMP
#    filter with the name typed without extension.
settings 0
settings 1
settings 3
settings 3
settings 4
save punkte
check_saved punkte.bmp --from stepper --generator --dotted --gain 15
[ "$(written_files)" = "punkte.bmp " ] || fail "files after the first save: $(written_files)"

# 2. Points off, scale on, gain off; the parameter dialog confirmed with R
#    and the gain typed over (each field selects its text when Tab reaches
#    it; Tab goes through the ten fields, then to "OK").
settings 1
settings 2
settings 5
settings 6
poll 100 shown --name '^Parameter$' || fail "no parameter dialog"
dialog=$(visible --name '^Parameter$')
focus "$dialog"
xdotool key Tab Tab
xdotool type 1
xdotool key Tab Tab Tab Tab
xdotool type 40
xdotool key Tab Tab Tab Tab space
poll 100 gone --name '^Parameter$' || fail "the parameter dialog stayed open after OK"
save linien
check_saved linien.bmp --from bitmap --generator --scale --gain 1 --dialog R=1,gain=40

# 3. A save cancelled with Escape writes nothing.
before=$(written_files)
open_chooser verworfen
xdotool key Escape
poll 100 gone --name '^Select a file$' || fail "Escape did not close the chooser"
[ "$(written_files)" = "$before" ] || fail "the cancelled save changed the files: $(written_files)"
echo "ok: Escape in the chooser writes nothing"

# 4. "&Beenden": Alt+D, B.
open_menu alt+d
xdotool key b
expect_clean_exit "Beenden"
echo "PASS: display options, gain, parameters, saving, cancelling and Beenden, driven from outside"
