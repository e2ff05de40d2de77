#!/usr/bin/env bash
# Under openbox every window the user opens takes the keyboard, opened by
# keys or by the mouse, from the main window, the library window or another
# program's window: the window manager's active window is the one opened,
# and Escape (or Alt+F4 where Escape is the window's own key) closes it; a
# question's text offers its menu to a right click, and after it the
# question still has the keyboard.
# The log and the panel buttons open beside the main window, which keeps
# the keyboard. Openbox gives a window typed a tool bar (so that it offers
# neither minimise nor maximise) no keyboard of its own.
#
#   tests/gui/window_keyboard_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=window_keyboard_walkthrough walkthrough_title="window keyboard walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

openbox >/dev/null 2>&1 &
wm_pid=$!
other_pid=
trap 'kill "$wm_pid" $other_pid 2>/dev/null || true; finish' EXIT
for _ in $(seq 1 40); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.25
done

main_title="The Quellorvane, Version"
# The title of the window openbox made active.
active_title() {
  local id
  id=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{print $NF}')
  if [[ $id == 0x* ]]; then xdotool getwindowname $((id)) 2>/dev/null || true; fi
}
# Polls (~6 s) until the active window's title matches the pattern.
becomes_active() {
  for _ in $(seq 1 24); do
    [[ $(active_title) =~ $1 ]] && return 0
    sleep 0.25
  done
  return 1
}

# The window whose title matches $1 was just asked for ($3 says how): it
# shows, takes the keyboard, and $2 (a key) closes it.
expect_keyboard() {
  local title=$1 closing=$2 how=$3
  wait_window "$title" >/dev/null
  becomes_active "$title" || fail "$how: \"$title\" shows, the keyboard is with \"$(active_title)\""
  shot "$(echo "$how" | tr -c 'a-zA-Z0-9\n' '_')"
  xdotool key "$closing"
  window_gone "$title" || fail "$how: \"$title\" stayed open after $closing"
  becomes_active "^$main_title" || fail "$how: after $closing the keyboard is with \"$(active_title)\""
}

# Opens a menu of the main window with a click on its title and clicks an
# item of it (the places of a 1280x1024 screen, the main window maximised).
menu_click() {
  local title_x=$1 item_x=$2 item_y=$3 before
  before=$(windows)
  xdotool mousemove "$title_x" 27 click 1
  await_new_window "$before" || fail "the menu at $title_x did not open"
  sleep 0.3
  xdotool mousemove "$item_x" "$item_y" click 1
}

start_program
# At the start the tip of the day shows over the main window.
expect_keyboard "^Tip of the Day$" Escape "the tip of the day at the start"
focus_main
becomes_active "^$main_title" || fail "a click on the main window left the keyboard with \"$(active_title)\""

# By keys from the main window: Alt and the menu's letter, then the item's
# letter, or the item's own key. How each window closes: Escape, or Alt+F4
# (openbox's) where the window reads Escape itself.
while IFS='|' read -r keys title closing; do
  focus_main
  # shellcheck disable=SC2086  # the menu's letter and the item's
  if [[ $keys == *+* ]]; then xdotool key "$keys"; else menu_key $keys; fi
  expect_keyboard "$title" "$closing" "keys $keys"
done <<'EOF'
e i|^Insert/Delete Rungs And Columns$|Escape
o i|^Diagram Size$|alt+F4
o d|^Diagram Options$|Escape
ctrl+u|^Environment Options$|Escape
o s|Sound Effects Setup$|Escape
ctrl+l|Load A Ladder Diagram$|Escape
ctrl+a|Save Ladder Diagram$|Escape
f t|Delete A File$|Escape
f r|^Print Setup$|Escape
ctrl+p|^Print .*PDF File|Escape
e l|Load A Template File$|Escape
b a|^About BRIX$|Escape
h s|^Ideas and suggestions$|Escape
h a|^About The Quellorvane$|Escape
EOF

# Asked for again while open, with the main window clicked meanwhile.
focus_main
menu_key e i
wait_window "^Insert/Delete Rungs And Columns$" >/dev/null
becomes_active "^Insert/Delete" || fail "keys e i: the Insert/Delete window did not take the keyboard"
focus_main
becomes_active "^$main_title" || fail "a click on the main window left the keyboard with \"$(active_title)\""
menu_key e i
expect_keyboard "^Insert/Delete Rungs And Columns$" Escape "keys e i while it is open"

# By the mouse from the main window: its menus and its tool bar.
focus_main
menu_click 56 175 206
expect_keyboard "^Insert/Delete Rungs And Columns$" Escape "the Edit menu's Insert/Delete"
menu_click 186 243 70
expect_keyboard "^Diagram Options$" Escape "the Options menu's Diagram Options"
menu_click 186 257 48
expect_keyboard "^Diagram Size$" alt+F4 "the Options menu's Diagram Size"
xdotool mousemove 180 71 click 1
expect_keyboard "Load A Ladder Diagram$" Escape "the tool bar's Open"

# A question: a change, then File > New Ladder Diagram. A right click on
# its text opens the text's menu, which Escape closes alone: the question
# keeps the keyboard. Select All there selects the text, and the question's
# Escape still answers it.
focus_main
menu_key p p
sleep 0.5
menu_key f n
question=$(wait_window "^The Quellorvane 8.0")
becomes_active "^The Quellorvane 8.0" || fail "the question shows, the keyboard is with \"$(active_title)\""
# Where the window's inside begins (xdotool's place of a window openbox
# framed is off by the frame's title).
eval "$(xwininfo -id "$question" | awk '/Absolute upper-left X/ {print "qx=" $NF} /Absolute upper-left Y/ {print "qy=" $NF}')"
text_menu() {
  local before
  before=$(windows)
  xdotool mousemove $((qx + 120)) $((qy + 17)) click 3
  await_new_window "$before" || fail "a right click on the question's text showed no menu"
  sleep 0.3
}
text_menu
shot question_text_menu
xdotool key Escape
sleep 0.5
xdotool search --onlyvisible --name "^The Quellorvane 8.0" >/dev/null || fail "Escape in the text's menu closed the question"
becomes_active "^The Quellorvane 8.0" || fail "after the text's menu the keyboard is with \"$(active_title)\""
scratch question_unselected
unselected=$last_shot
text_menu
xdotool key a
sleep 0.5
scratch question_selected
changed "$unselected" "$last_shot" "240x16+$((qx + 64))+$((qy + 10))" || fail "Select All in the text's menu selected nothing"
expect_keyboard "^The Quellorvane 8.0" Escape "the question before a new diagram"

# From the library window, which has the keyboard: the main window's
# menus by their keys and by the mouse.
focus_main
menu_key v l
library=$(wait_window "^Symbol Library")
becomes_active "^Symbol Library" || fail "the library window shows, the keyboard is with \"$(active_title)\""
xdotool key alt+o
sleep 0.7
xdotool key d
expect_keyboard "^Diagram Options$" Escape "keys Alt+O D from the library window"
xdotool windowactivate --sync "$library"
becomes_active "^Symbol Library" || fail "the library window did not take the keyboard back"
menu_click 56 175 206
expect_keyboard "^Insert/Delete Rungs And Columns$" Escape "the Edit menu's Insert/Delete from the library window"
# The library's File > New Symbol: the class, then the symbol editor.
xdotool windowactivate --sync "$library"
xdotool key alt+f
sleep 0.7
xdotool key n
wait_window "^Symbol Class" >/dev/null
becomes_active "^Symbol Class" || fail "New Symbol: the class shows, the keyboard is with \"$(active_title)\""
xdotool key Return
wait_window "Symbol Editor" >/dev/null
becomes_active "Symbol Editor" || fail "New Symbol: the symbol editor shows, the keyboard is with \"$(active_title)\""
shot symbol_editor
xdotool key alt+F4
window_gone "Symbol Editor" || fail "the symbol editor stayed open after Alt+F4"
# The main window's View > Hide Symbol Library.
menu_click 133 212 94
window_gone "^Symbol Library" || fail "the library window stayed open"

# From another program's window, which has the keyboard.
xmessage -geometry +700+500 "another program" &
other_pid=$!
other=$(wait_window "^xmessage$")
xdotool mousemove --window "$other" 20 10 click 1
becomes_active "^xmessage$" || fail "the other program's window did not take the keyboard"
menu_click 56 175 206
expect_keyboard "^Insert/Delete Rungs And Columns$" Escape "the Edit menu's Insert/Delete from another program"
kill "$other_pid"
other_pid=

# The log and the panel buttons show beside the main window, which keeps
# the keyboard, by keys and by the mouse.
for how in keys mouse; do
  for tool in "^Log|t l|617 680 92" "^Panel Buttons|v p|133 209 116"; do
    IFS='|' read -r title keys place <<<"$tool"
    focus_main
    becomes_active "^$main_title" || fail "a click on the main window left the keyboard with \"$(active_title)\""
    # shellcheck disable=SC2086
    if [ "$how" = keys ]; then menu_key $keys; else menu_click $place; fi
    wait_window "$title" >/dev/null
    sleep 1
    [[ $(active_title) == "$main_title"* ]] || fail "$how: \"$title\" took the keyboard from the main window"
    shot "${how}_${keys// /_}"
    # The same item hides it again (its caption then has no letter of its
    # own).
    # shellcheck disable=SC2086
    menu_click $place
    window_gone "$title" || fail "$how: \"$title\" stayed open"
  done
done
echo "$walkthrough_title: every window opened takes the keyboard; the log and the panel buttons leave it"
