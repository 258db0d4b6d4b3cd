#!/usr/bin/env bash
# Uses the installed program as a reader would, on the virtual display that
# xvfb-run gives it: opens the Soups book from the library panel, clicks a
# recipe, searches for "cucumber", opens the one recipe found, marks it
# "Favorite!" from the Page menu and closes the window. Keeps a picture of
# the window in ARTEFACTS.
#   drive_window.sh FOLDER ARTEFACTS
set -euo pipefail
folder=$1
artefacts=$2
here="$(cd "$(dirname "$0")" && pwd)"
favourites="$folder/_L_/Soups_0.best"

# Other tests draw offscreen; this one must show a real window.
unset QT_QPA_PLATFORM
# Only matters in a sanitizer build.
export LSAN_OPTIONS="suppressions=$here/lsan-system-libraries.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$folder/kitchenry" >"$artefacts/kitchenry.log" 2>&1 &
app=$!
window=""

fail() {
  echo "e2e: $*" >&2
  [ -n "$window" ] && import -window root "$artefacts/kitchenry-e2e-failure.png" 2>/dev/null || true
  kill "$app" 2>/dev/null || true
  exit 1
}

# wait_for SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local tries=$((seconds * 10))
  until "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || fail "timed out after ${seconds}s waiting for $what"
    kill -0 "$app" 2>/dev/null || fail "the program ended while waiting for $what (see kitchenry.log)"
    sleep 0.1
  done
}

visible_window() { xdotool search --onlyvisible --name "$1"; }
no_visible_window() { ! xdotool search --onlyvisible --name "$1"; }
differs_from() { [ "$(cat "$1")" != "$2" ]; }
has_ended() { ! kill -0 "$app"; }
visible_windows() { xdotool search --onlyvisible --pid "$app" | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }

# Parts of the window (WIDTHxHEIGHT+X+Y): its client area is a fixed 600x373
# under the menu bar, so the panels stay where the layout puts them.
library_part=148x200+2+158
titles_part=368x86+229+21
page_part=430x195+160+160
heart_part=40x40+557+118
# part PART: a checksum of what that part of the window shows.
part() { import -window "$window" -crop "$1" +repage rgb:- 2>/dev/null | md5sum; }
part_changed() { [ "$(part "$1")" != "$2" ]; }
# Painted, not blank: the part shows more than a few colours.
part_painted() { [ "$(import -window "$window" -crop "$1" +repage -format %k info:- 2>/dev/null)" -gt 8 ]; }

# click X Y PART WHAT: clicks a point of the main window and waits until
# PART shows the change (WHAT) the click brings.
click() {
  local before
  before=$(part "$3")
  xdotool mousemove --window "$window" "$1" "$2" click 1
  wait_for 20 "$4" part_changed "$3" "$before"
}

wait_for 30 "the main window" visible_window '^Kitchenry White$'
window=$(visible_window '^Kitchenry White$' | head -n 1)
wait_for 20 "the library's books" part_painted "$library_part"
before=$(cat "$favourites")

click 65 278 "$titles_part" "the Soups recipes"          # library panel: Soups, the fourth book in name order
click 288 29 "$page_part" "the first recipe's page"       # title list: the first recipe
xdotool mousemove --window "$window" 78 33 click 1        # "Add to Search..." button
wait_for 20 "the search word prompt" visible_window '^Search$'
prompt=$(visible_window '^Search$' | head -n 1)
xdotool windowfocus --sync "$prompt"
xdotool type --delay 40 cucumber
xdotool key Return
wait_for 20 "the search word prompt to close" no_visible_window '^Search$'
click 33 70 "$titles_part" "the recipes found"            # "Search" view button
click 288 29 "$page_part" "the page of GAZPACHO"          # the one recipe found

# Page menu by its key, then its second item, "Favorite!".
heart=$(part "$heart_part")
windows=$(visible_windows)
xdotool windowfocus --sync "$window"
xdotool key alt+g
wait_for 20 "the Page menu" more_windows_than "$windows"
xdotool key Down Return
wait_for 20 "the favourites file to change" differs_from "$favourites" "$before"
wait_for 20 "the heart on the page" part_changed "$heart_part" "$heart"
import -window "$window" "$artefacts/kitchenry-e2e.png"

python3 "$here/close_window.py" "$window"
wait_for 20 "the program to end after closing its window" has_ended
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
