#!/usr/bin/env bash
# Under openbox the window manager offers minimise and maximise on the main
# window and the help alone: not on the tip of the day, the tool windows,
# a modal dialog or the symbol editor, by what they tell it (the Motif
# hints) and by what openbox offers (it reads the window's type). Asked to
# minimise the library window, openbox leaves every window on the screen;
# the help minimised goes alone.
#
#   tests/gui/window_buttons_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=window_buttons_walkthrough walkthrough_title="window buttons walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

openbox >/dev/null 2>&1 &
wm_pid=$!
trap 'kill "$wm_pid" 2>/dev/null || true; finish' EXIT
for _ in $(seq 1 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.25
done

# "minimise maximise", either or "none": what openbox offers the window, and
# what the window's Motif hints let a window manager offer.
offered() {
  local actions got=()
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true)
  [[ $actions == *_NET_WM_ACTION_MINIMIZE* ]] && got+=(minimise)
  [[ $actions == *_NET_WM_ACTION_MAXIMIZE_HORZ* ]] && got+=(maximise)
  echo "${got[*]:-none}"
}
motif_offered() {
  local hints flags functions got=()
  hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  IFS=, read -r flags functions _ <<<"${hints:-0,0}"
  # No functions given: all of them.
  ((flags & 1)) || functions=1
  ((functions & 1 || functions & 8)) && got+=(minimise)
  ((functions & 1 || functions & 16)) && got+=(maximise)
  echo "${got[*]:-none}"
}
# The window whose title holds $1 offers $2, both ways; its id is left in
# $window.
expect_offered() {
  window=$(wait_window "$1")
  sleep 0.5
  local got motif
  got=$(offered "$window") motif=$(motif_offered "$window")
  [ "$got" = "$2" ] || fail "openbox offers $got on \"$1\", not $2"
  [ "$motif" = "$2" ] || fail "the Motif hints of \"$1\" offer $motif, not $2"
}
main_shown() { xdotool search --onlyvisible --name "The Quellorvane, Version" >/dev/null 2>&1; }

start_program
expect_offered "Tip of the Day" none
# Its Close button (the window's own place: openbox framed it).
xdotool mousemove --window "$window" 383 50 click 1
window_gone "Tip of the Day" || fail "the tip of the day stayed open"
focus_main
expect_offered "The Quellorvane, Version" "minimise maximise"
main=$window

menu_key v l
expect_offered "^Symbol Library" none
library=$window
# Openbox gives each new window the keys: the main window takes them back.
focus_main
menu_key v p
expect_offered "^Panel Buttons" none
focus_main
menu_key t l
expect_offered "^Log" none
focus_main
draw_object r 300 300 420 400
# The tool bar's Display Options, where the main window has it.
xdotool mousemove --window "$main" 318 80 click 1
expect_offered "^Rectangle" none
shot tool_windows

xdotool windowminimize "$library"
sleep 1
shot library_minimise_asked
main_shown || fail "asked to minimise the library window, openbox hid the main window"
xdotool search --onlyvisible --name "^Symbol Library" >/dev/null || fail "the library window was minimised"

focus_main
menu_key o d
expect_offered "^Diagram Options" none
shot modal_dialog
xdotool key Escape
window_gone "^Diagram Options" || fail "the diagram options stayed open after Escape"

focus_main
menu_key h i
expect_offered "The Quellorvane Help" "minimise maximise"
xdotool windowminimize "$window"
sleep 1
shot help_minimised
main_shown || fail "the help minimised hid the main window"

# The library's File > New Symbol: the class is asked, then the editor opens.
xdotool mousemove --window "$library" 160 55 click 1
sleep 0.5
xdotool key alt+f
sleep 0.7
xdotool key n
expect_offered "^Symbol Class" none
xdotool key Return
expect_offered "Symbol Editor" none
shot symbol_editor
echo "$walkthrough_title: minimise and maximise offered on the main window and the help alone"
