#!/usr/bin/env bash
# Under openbox every window the user opens takes the keyboard, opened by
# keys or by the mouse, from the main window, the library window or another
# program's window: the window manager's active window is the one opened,
# and Escape (or Alt+F4 where Escape is the window's own key) closes it; a
# question's text offers its menu to a right click, and after it the
# question still has the keyboard. The Insert/Delete window takes a number
# typed at once in its Number box.
# The log and the panel buttons open beside the main window, which keeps
# the keyboard, as it does when the program shows a window again: with the
# main window restored from minimised, after a legend, after a run.
# Openbox gives a window typed a tool bar (so that it offers neither
# minimise nor maximise) no keyboard of its own.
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

# Polls (~3 s) that the active window's title keeps matching the pattern:
# no window the program shows again takes the keyboard meanwhile.
stays_active() {
  for _ in $(seq 1 12); do
    [[ $(active_title) =~ $1 ]] || return 1
    sleep 0.25
  done
}

# What the control with the keyboard holds, read as Ctrl+A, Ctrl+C copy it
# (nothing where that control is no text box). The clipboard is emptied
# first by an xclip that stays to hold it, its output let go.
typed_text() {
  printf '' | xclip -selection clipboard >/dev/null 2>&1
  xdotool key ctrl+a ctrl+c
  sleep 0.4
  timeout 2 xclip -o -selection clipboard 2>/dev/null || true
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

# The window asks for a number: typed at once, the number goes into its
# Number box, as the window opens and as it is asked for again while open,
# the keyboard left on another of its controls meanwhile.
focus_main
menu_key e i
becomes_active "^Insert/Delete" || fail "keys e i: the Insert/Delete window did not take the keyboard"
xdotool type 5
number=$(typed_text)
[ "$number" = 5 ] || fail "Alt+E, I and 5 typed at once: the Number box holds \"$number\""
shot number_typed_at_once
xdotool key shift+Tab
focus_main
becomes_active "^$main_title" || fail "a click on the main window left the keyboard with \"$(active_title)\""
menu_key e i
becomes_active "^Insert/Delete" || fail "keys e i while open: the Insert/Delete window did not take the keyboard"
xdotool type 3
number=$(typed_text)
[ "$number" = 3 ] || fail "asked for again while open, 3 typed at once: the Number box holds \"$number\""
xdotool key Escape
window_gone "^Insert/Delete" || fail "the Insert/Delete window stayed open after Escape"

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
# A window the program shows again leaves the keyboard where the user had
# it. The Insert/Delete window and the library open beside the main window,
# whose status line the user clicks; the main window minimised and brought
# back as from a task bar brings them back, and keeps the keyboard: Escape
# typed then leaves the Insert/Delete window open.
focus_main
menu_key v l
wait_window "^Symbol Library" >/dev/null
focus_main
menu_key e i
becomes_active "^Insert/Delete" || fail "keys e i: the Insert/Delete window did not take the keyboard"
focus_main
becomes_active "^$main_title" || fail "a click on the main window left the keyboard with \"$(active_title)\""
main=$(xdotool search --onlyvisible --name "^$main_title" | head -1)
xdotool windowminimize "$main"
window_gone "^Insert/Delete" || fail "the Insert/Delete window stayed on the screen with its main window minimised"
xdotool windowactivate "$main"
wait_window "^Insert/Delete" >/dev/null
wait_window "^Symbol Library" >/dev/null
becomes_active "^$main_title" && stays_active "^$main_title" ||
  fail "the main window brought back from minimised: the keyboard is with \"$(active_title)\""
shot restored_from_minimised
xdotool key Escape
sleep 1
xdotool search --onlyvisible --name "^Insert/Delete" >/dev/null ||
  fail "Escape typed after the main window came back closed the Insert/Delete window"
menu_key e i
expect_keyboard "^Insert/Delete Rungs And Columns$" Escape "keys e i after the main window came back"

# File > New Legend File puts the library away; Ctrl+L and a diagram's name
# open the diagram and bring the library back, and the main window keeps
# the keyboard: Ctrl+S saves the diagram in place (in the library window it
# would narrow the library to switches).
shipped_data=${QUELLORVANE_DATA:-$(dirname "$program")/../share/quellorvane}
opened="$work/Opened.lad"
cp "$shipped_data/Examples/Motor_Start_Stop.lad" "$opened"
chmod u+w "$opened"
touch -d "2001-01-01" "$opened"
untouched=$(stat -c %Y "$opened")
focus_main
menu_key f Down
xdotool key Down Return
wait_window "^The Quellorvane 8.0" >/dev/null
xdotool key alt+y
# The diagram changed above: not saved.
for _ in $(seq 1 8); do
  sleep 0.25
  if xdotool search --onlyvisible --name "^The Quellorvane 8.0" >/dev/null 2>&1; then xdotool key alt+n; break; fi
done
window_gone "^Symbol Library" || fail "the library window stayed open over a new legend"
focus_main
xdotool key ctrl+l
file_name "$(wait_window "Load A Ladder Diagram$")" "$opened"
wait_window "^Symbol Library" >/dev/null
becomes_active "^$main_title" && stays_active "^$main_title" ||
  fail "a diagram opened from a legend: the keyboard is with \"$(active_title)\""
shot opened_from_a_legend
xdotool key ctrl+s
for _ in $(seq 1 40); do
  [ "$(stat -c %Y "$opened")" -gt "$untouched" ] && break
  sleep 0.25
done
[ "$(stat -c %Y "$opened")" -gt "$untouched" ] || fail "Ctrl+S after a diagram opened from a legend saved nothing"

# A run hides the Insert/Delete window and the library, and power off shows
# them again: the main window keeps the keyboard.
focus_main
menu_key e i
becomes_active "^Insert/Delete" || fail "keys e i: the Insert/Delete window did not take the keyboard"
focus_main
becomes_active "^$main_title" || fail "a click on the main window left the keyboard with \"$(active_title)\""
xdotool key alt+r
window_gone "^Insert/Delete" || fail "the Insert/Delete window stayed open during a run"
sleep 1
# The switch's caption is "Off" while the power is on, without a key.
xdotool mousemove 92 27 click 1
wait_window "^Insert/Delete" >/dev/null
wait_window "^Symbol Library" >/dev/null
becomes_active "^$main_title" && stays_active "^$main_title" ||
  fail "after a run: the keyboard is with \"$(active_title)\""
shot after_a_run

# File > Save Bitmap Clip puts the library away until the clip ends (here
# by Escape): shown again, it leaves the keyboard with the main window.
menu_click 20 90 206
window_gone "^Symbol Library" || fail "the library window stayed open for a bitmap clip"
xdotool key Escape
wait_window "^Symbol Library" >/dev/null
becomes_active "^$main_title" && stays_active "^$main_title" ||
  fail "after a bitmap clip: the keyboard is with \"$(active_title)\""
shot after_a_bitmap_clip
echo "$walkthrough_title: every window opened takes the keyboard; the log and the panel buttons leave it;" \
  "a window shown again leaves it"
