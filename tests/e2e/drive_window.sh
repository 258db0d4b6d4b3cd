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

# Clicks a point of the main window; its client area is a fixed 600x373
# under the menu bar, so the controls stay where the layout puts them.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.4
}

wait_for 30 "the main window" visible_window '^Kitchenry White$'
window=$(visible_window '^Kitchenry White$' | head -n 1)
sleep 0.5
before=$(cat "$favourites")

click 65 278   # library panel: Soups, the fourth book in name order
click 288 29   # title list: the first recipe
click 78 33    # "Add to Search..." button
wait_for 20 "the search word prompt" visible_window '^Search$'
prompt=$(visible_window '^Search$' | head -n 1)
xdotool windowfocus --sync "$prompt"
xdotool type --delay 40 cucumber
xdotool key Return
wait_for 20 "the search word prompt to close" no_visible_window '^Search$'
click 33 70    # "Search" view button
click 288 29   # the one recipe found: GAZPACHO

# Page menu by its key, then its second item, "Favorite!".
xdotool windowfocus --sync "$window"
xdotool key alt+g
sleep 0.4
xdotool key Down Return
wait_for 20 "the favourites file to change" differs_from "$favourites" "$before"
sleep 0.3
import -window "$window" "$artefacts/kitchenry-e2e.png"

python3 "$here/close_window.py" "$window"
wait_for 20 "the program to end after closing its window" has_ended
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
