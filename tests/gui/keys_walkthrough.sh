#!/usr/bin/env bash
# The keys go where the user types them. Text typed into the drawing
# options' text box for a selected text box, ended by Escape at once, is
# stored on it, and the text box stays selected; Ctrl+Tab there leaves the
# selection alone too. A menu opened by its letter and closed by Escape,
# in the main window or in the library, holds no key afterwards: a symbol
# picked in the library stops placing at the first Escape typed there, and
# a click on the diagram places nothing.
#
#   tests/gui/keys_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=keys_walkthrough walkthrough_title="keys walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

# The text the text box shows, a box around it in the diagram.
text_box="110x16+302+302"

start_focused

# A menu opened by its letter and closed by Escape, from the main window
# and from the library; a symbol picked; one Escape in the library.
menu_key v l
library=$(wait_window "^Symbol Library")
eval "$(xdotool getwindowgeometry --shell "$library")"
library_x=$X library_y=$Y
# Each way its own empty cell, 100 pixels apart.
cell_y=600
for from in main library; do
  if [ "$from" = main ]; then focus_main; else xdotool mousemove $((library_x + 160)) $((library_y + 55)) click 1; fi
  sleep 0.5
  before=$(windows)
  xdotool key alt+o
  await_new_window "$before" || fail "Alt+O from the $from window opened no menu"
  sleep 0.3
  xdotool key Escape
  sleep 0.5
  # The first symbol of the library.
  xdotool mousemove $((library_x + 20)) $((library_y + 85)) click 1
  sleep 0.7
  xdotool key Escape
  sleep 0.7
  shot "escape_after_menu_from_$from"
  # The main window made active by a click on its status line: a click on
  # the diagram then places what is armed.
  focus_main
  sleep 0.5
  scratch "before_click_$from"
  before_click=$last_shot
  xdotool mousemove 400 "$cell_y" click 1
  sleep 0.8
  scratch "after_click_$from"
  if changed "$before_click" "$last_shot" "60x60+370+$((cell_y - 30))" lines; then
    shot "placed_after_menu_from_$from"
    fail "after a menu opened by its letter from the $from window, Escape left placing on: a click placed the symbol"
  fi
  cell_y=$((cell_y + 100))
done

# A text box drawn and "Old" typed into it in place; a click on the status
# line ends the edit, Escape the tool.
draw_object t 300 300 500 360
xdotool type --delay 30 Old
focus_main
sleep 0.3
xdotool key Escape
sleep 0.5
# Selected by a click on its left edge, its options shown.
xdotool mousemove 300 330 click 1
sleep 0.5
display_options 318
options=$(wait_window "^Text Box$")
sleep 0.5
shot text_box_selected
old=$last_shot
eval "$(xdotool getwindowgeometry --shell "$options")"
options_x=$X options_y=$Y

# A click into the options' text box; typed, then Escape at once.
xdotool mousemove $((options_x + 70)) $((options_y + 440)) click 1
sleep 0.3
xdotool key End
xdotool type --delay 30 Pump
xdotool key Escape
sleep 0.2
shot typed_then_escape
[ "$(xdotool getwindowname "$options")" = "Text Box" ] ||
  fail "Escape typed in the options' text box unselected the text box"
changed "$old" "$last_shot" "$text_box" lines || fail "the text typed before Escape was not stored at once"

# Ctrl+Tab typed there: the text box stays selected, nothing else is.
xdotool type --delay 30 2
xdotool key ctrl+Tab
sleep 0.3
[ "$(xdotool getwindowname "$options")" = "Text Box" ] ||
  fail "Ctrl+Tab typed in the options' text box changed the selection"
shot typed_then_ctrl_tab

echo "$walkthrough_title: Escape stops placing after a menu opened by its letter, and typed text is kept at Escape"
