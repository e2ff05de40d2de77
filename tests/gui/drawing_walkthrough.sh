#!/usr/bin/env bash
# Drawing tools after the pointer rested: the zoom window opens under the
# resting pointer and takes the press, yet the drag draws the whole object.
# A line is dragged slowly after a 2 s rest, a rectangle in one quick move
# after another; the screenshots show each object whole, at 100 %. Near the
# pane's left and bottom edges, where the zoom window moves to stay on the
# screen, a line after a rest starts where it was pressed. A click in the
# zoom window draws nothing, and a rectangle's corner let go over the zoom
# window is the point its pixel shows. Quick drags outside the open zoom
# window close it and draw. Lines pressed just before the rest runs out
# (0.8 to 1.05 s after the pointer stopped) and dragged on at a hand's pace
# are whole, and so is a quick line after each. Escape in the middle of a
# rectangle's drag ends it: nothing is left, band or object; so does
# Escape in a drag held still until the zoom window opened. After
# Environment Options answered Cancel a rest opens the zoom window for the
# tool still chosen, and a rest on the drawing options window over the pane
# opens none. A diagram opened (File > Open, then a second start's hand-over)
# with the pointer resting on the Line tool's options window ends the tool:
# its button comes up, its window goes, and no zoom window opens under the
# pointer.
#
#   tests/gui/drawing_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=drawing_walkthrough walkthrough_title="drawing walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

# The share, in percent, of the box's pixels that differ between two
# screenshots (the empty diagram's and the drawn one's).
changed_percent() {
  local differ size=${3%%+*}
  convert "$1" -crop "$3" +repage "$work/percent_before.png"
  convert "$2" -crop "$3" +repage "$work/percent_after.png"
  differ=$(compare -metric AE "$work/percent_before.png" "$work/percent_after.png" null: 2>&1 || true)
  awk -v d="$differ" -v w="${size%x*}" -v h="${size#*x}" 'BEGIN { printf "%d", 100 * d / (w * h) }'
}

# Chooses a tool of the Draw menu by its key and rests on the start point
# until the zoom window shows there.
rest_with_tool() {
  local key=$1 x=$2 y=$3 before
  menu_key d "$key"
  xdotool mousemove "$x" "$y"
  sleep 0.3
  before="$work/before_rest.png"
  import -window root "$before"
  sleep 2
  # The zoom window magnifies the spot: the box around it is no longer
  # what it was.
  await_box "$before" "60x40+$((x - 30))+$((y - 20))" || fail "the zoom window did not open after a rest"
}

# Chooses the rectangle tool and drags from (x, y) in ten steps of
# (dx, dy), the button held down, then holds the pointer still until the
# zoom window opens at the end.
hold_rectangle_drag() {
  local x=$1 y=$2 dx=$3 dy=$4 what=$5 i before="$work/before_held_drag.png"
  menu_key d r
  xdotool mousemove "$x" "$y" mousedown 1
  for i in $(seq 1 10); do
    xdotool mousemove $((x + dx * i)) $((y + dy * i))
    sleep 0.02
  done
  import -window root "$before"
  sleep 2
  await_box "$before" "60x40+$((x + 10 * dx - 30))+$((y + 10 * dy - 20))" ||
    fail "the zoom window did not open $what"
}

start_focused
shot start
empty=$last_shot
# The Display Options button, beside the drawing tools in the tool bar's
# second row (it shows while a tool is chosen).
display_options_y=81

# A line, 250 pixels to the right, dragged in steps.
rest_with_tool l 300 400
shot line_rested
xdotool mousedown 1
for i in $(seq 1 25); do
  xdotool mousemove $((300 + 10 * i)) 400
  sleep 0.02
done
xdotool mouseup 1
xdotool mousemove 700 860
shot line_drawn
# The row of the line is drawn over from end to end; its middle stretch,
# away from the selection handles, wholly.
line=$(changed_percent "$empty" "$last_shot" "230x1+310+400")
[ "$line" -ge 95 ] || fail "after a rest the line tool drew $line % of the line's pixels"
echo "$walkthrough_title: the line after a rest is $line % whole"

# A rectangle after a rest, pressed, dragged and let go in one quick move.
rest_with_tool r 300 520
shot rectangle_rested
xdotool mousedown 1 mousemove 425 600 mousemove 550 680 mouseup 1
xdotool mousemove 700 860
shot rectangle_drawn
for edge in "230x1+310+520" "230x1+310+680" "1x140+300+530" "1x140+550+530"; do
  drawn=$(changed_percent "$empty" "$last_shot" "$edge")
  [ "$drawn" -ge 95 ] || fail "after a rest the rectangle tool drew $drawn % of the edge $edge"
done
echo "$walkthrough_title: the rectangle after a rest is whole"

# Near the pane's left edge and near its bottom: the zoom window that opens
# there is moved to stay on the screen, and the line still starts where it
# was pressed, 200 pixels long to the right, with nothing before its start
# nor on the row 20 pixels lower.
line_from_rest() {
  local name=$1 x=$2 y=$3
  rest_with_tool l "$x" "$y"
  shot "${name}_rested"
  xdotool mousedown 1
  for i in $(seq 1 20); do
    xdotool mousemove $((x + 10 * i)) "$y"
    sleep 0.02
  done
  xdotool mouseup 1
  xdotool mousemove 700 860
  shot "${name}_drawn"
  local drawn before lower
  drawn=$(changed_percent "$empty" "$last_shot" "185x1+$((x + 8))+$y")
  before=$(changed_percent "$empty" "$last_shot" "25x1+$((x - 30))+$y")
  lower=$(changed_percent "$empty" "$last_shot" "185x1+$((x + 8))+$((y + 20))")
  [ "$drawn" -ge 95 ] || fail "near the $name edge the line after a rest drew $drawn % of its row from where it was pressed"
  [ "$before" -eq 0 ] || fail "near the $name edge the line after a rest began left of where it was pressed ($before % of the row before it)"
  [ "$lower" -eq 0 ] || fail "near the $name edge the line after a rest was drawn lower than it was pressed"
  echo "$walkthrough_title: near the $name edge the line after a rest starts where it was pressed"
}
line_from_rest left 70 460
line_from_rest bottom 500 950

# A click in the zoom window, its crosshair moved off the rested pixel
# first: nothing is drawn.
rest_with_tool r 650 200
xdotool mousemove 680 220
sleep 0.3
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
xdotool mousemove 700 860
shot click_in_zoom_window
changed "$empty" "$last_shot" "180x150+580+130" &&
  fail "a click in the zoom window drew something"
echo "$walkthrough_title: a click in the zoom window draws nothing"

# Quick drags outside the open zoom window, each let go before the view
# looks again: the first press closes the view and draws its line, and the
# next quick drag draws too (the view stayed open and took every quick
# press until Escape).
rest_with_tool l 650 800
xdotool mousemove 100 780 mousedown 1 mousemove 175 780 mousemove 250 780 mouseup 1
menu_key d l
xdotool mousemove 100 830 mousedown 1 mousemove 175 830 mousemove 250 830 mouseup 1
xdotool mousemove 700 860
shot quick_drags_outside_the_zoom_window
for y in 780 830; do
  drawn=$(changed_percent "$empty" "$last_shot" "130x1+110+$y")
  [ "$drawn" -ge 95 ] || fail "a quick drag outside the open zoom window drew $drawn % of its line (row $y)"
done
changed "$empty" "$last_shot" "60x40+620+780" && fail "the zoom window stayed open after a press outside it"
echo "$walkthrough_title: quick drags outside the open zoom window close it and draw"

# A rectangle dragged to (700, 700) where the pointer rests until the zoom
# window opens, then 10 pixels right and 5 down in it and let go: the
# corner is the point the zoom window shows there, two pixels right and one
# down, not the one hidden under it.
hold_rectangle_drag 600 500 10 20 "during the drag"
xdotool mousemove 710 705
sleep 0.3
shot drag_rested
xdotool mouseup 1
xdotool mousemove 700 860
shot corner_picked
right=$(changed_percent "$empty" "$last_shot" "1x170+702+515")
hidden=$(changed_percent "$empty" "$last_shot" "1x170+710+515")
[ "$right" -ge 95 ] || fail "the rectangle's right side is not where the zoom window picked it ($right %)"
[ "$hidden" -eq 0 ] || fail "the rectangle reached the point hidden under the zoom window"
echo "$walkthrough_title: the corner let go over the zoom window is the point it shows"

# Lines pressed as the zoom window's rest runs out: the press and the moves
# start the rest again, so no zoom window opens on the drag and cuts it
# short, and a quick line dragged after each is drawn too. Each pair on a
# row of its own, the rested line on the left, the quick one on the right.
rests=(0.8 0.85 0.9 0.925 0.95 0.975 1.0 1.05)
row() { echo $((180 + 28 * $1)); }
for i in "${!rests[@]}"; do
  y=$(row "$i")
  menu_key d l
  xdotool mousemove 60 "$y"
  sleep "${rests[$i]}"
  xdotool mousedown 1
  for m in $(seq 1 15); do
    sleep 0.04
    xdotool mousemove $((60 + 10 * m)) "$y"
  done
  xdotool mouseup 1
  menu_key d l
  xdotool mousemove 260 "$y" mousedown 1 mousemove 335 "$y" mousemove 410 "$y" mouseup 1
done
xdotool mousemove 700 860
shot lines_pressed_as_the_rest_ran_out
for i in "${!rests[@]}"; do
  y=$(row "$i")
  rested=$(changed_percent "$empty" "$last_shot" "130x1+70+$y")
  quick=$(changed_percent "$empty" "$last_shot" "130x1+270+$y")
  [ "$rested" -ge 95 ] || fail "the line pressed ${rests[$i]} s after the pointer stopped is $rested % whole"
  [ "$quick" -ge 95 ] || fail "the quick line after the one pressed ${rests[$i]} s after the stop is $quick % whole"
done
echo "$walkthrough_title: lines pressed as the zoom window's rest runs out, and the quick ones after them, are whole"

# Escape while a new rectangle is dragged: the drag ends with the tool, the
# band goes at once, and the release makes nothing (it made an object of no
# kind, selected: its handles showed).
menu_key d r
xdotool mousemove 450 210 mousedown 1 mousemove 500 260 mousemove 540 300
xdotool keydown Escape
sleep 0.2
xdotool keyup Escape mousemove 555 320 mouseup 1
xdotool mousemove 700 860
shot escape_during_a_drag
changed "$empty" "$last_shot" "140x150+430+195" && fail "Escape during a rectangle's drag left a band or an object"
echo "$walkthrough_title: Escape during a rectangle's drag leaves nothing"

# Escape while a new rectangle's drag, held still, has the zoom window open:
# the view closes and the drag ends with the tool, so the release makes
# nothing (the view alone closed, and the release made the rectangle).
hold_rectangle_drag 620 380 12 9 "on the held drag"
shot escape_with_the_zoom_window_open
xdotool keydown Escape
sleep 0.2
xdotool keyup Escape mousemove 750 480 mouseup 1
xdotool mousemove 700 860
shot escape_with_the_zoom_window_open_let_go
changed "$empty" "$last_shot" "170x125+595+365" &&
  fail "Escape during a held drag with the zoom window open left a band or an object"
echo "$walkthrough_title: Escape with the zoom window open on a drag leaves nothing"

# Environment Options (Ctrl+U) answered Cancel with the line tool chosen: a
# rest opens the zoom window for the tool still chosen (the options switched
# it off until a tool was chosen anew).
menu_key d l
xdotool mousemove 900 600
before=$(windows)
xdotool key ctrl+u
await_new_window "$before" || fail "Environment Options did not open"
wait_window "Environment Options" >/dev/null
xdotool key Escape
window_gone "Environment Options" || fail "Environment Options stayed open"
xdotool mousemove 905 605
before="$work/before_options_rest.png"
import -window root "$before"
sleep 2
await_box "$before" "60x40+875+585" || fail "after Environment Options no zoom window opened for the tool still chosen"
shot zoom_window_after_environment_options
xdotool key Escape
sleep 0.3
xdotool key Escape
echo "$walkthrough_title: after Environment Options the tool still chosen gets its zoom window"

# The drawing options window that the Display Options button shows lies
# over the pane: a rest on it opens no zoom window (it opened there,
# showing the pane under the window), and a rest on the pane beside it does.
menu_key d r
before=$(windows)
xdotool mousemove 320 "$display_options_y" click 1
await_new_window "$before" || fail "the Display Options button showed no options window"
options=$(wait_window "Rectangle")
eval "$(xdotool getwindowgeometry --shell "$options")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
before=$(windows)
xdotool mousemove $((X + WIDTH / 2 + 1)) $((Y + HEIGHT / 2 + 1))
sleep 2.5
[ "$(windows)" = "$before" ] || fail "a rest on the drawing options window opened the zoom window"
shot rest_on_the_drawing_options_window
xdotool mousemove 905 655
sleep 0.3
before="$work/before_beside_options_rest.png"
import -window root "$before"
xdotool mousemove 906 656
sleep 2
await_box "$before" "60x40+876+636" || fail "a rest on the pane beside the drawing options window opened no zoom window"
xdotool key Escape
sleep 0.3
xdotool key Escape
echo "$walkthrough_title: a rest on the drawing options window opens no zoom window, one beside it does"

# The Line tool chosen, its options window clicked and the pointer resting
# on it as a diagram opens there (File > Open by Ctrl+L, then a second
# start handing one over): the open ends the tool, as a new diagram does,
# its button comes up and its options window goes, and no zoom window opens
# under the pointer, which now rests on the pane (one opened there, the
# tool kept for the diagram before though its window had gone).
shipped_data=${QUELLORVANE_DATA:-$(dirname "$program")/../share/quellorvane}
line_button="16x16+46+73"
# Shows the Line tool's options window and clicks an empty part of it; the
# windows on the screen are left in $before_open, the window in $options.
rest_on_line_options() {
  menu_key d l
  options=$(xdotool search --onlyvisible --name "^Line$" 2>/dev/null | tail -1 || true)
  if [ -z "$options" ]; then
    xdotool mousemove 320 "$display_options_y" click 1
    options=$(wait_window "^Line$")
  fi
  eval "$(xdotool getwindowgeometry --shell "$options")"
  xdotool mousemove $((X + 85)) $((Y + 245)) click 1
  sleep 0.5
  before_open=$(windows)
}
# After the open: the options window gone, no new window (the zoom window)
# after a rest, the Line tool's button up as at the start.
no_zoom_window_after() {
  local how=$1
  window_gone "^Line$" || fail "the Line tool's options window stayed after $how"
  sleep 2.5
  [ -z "$(comm -13 <(echo "$before_open") <(windows))" ] ||
    fail "a zoom window opened after $how under the pointer resting where the options window was"
  shot "rest_after_$2"
  changed "$empty" "$last_shot" "$line_button" && fail "the Line tool's button stayed down after $how"
  echo "$walkthrough_title: $how ends the drawing tool, and no zoom window opens for it"
}

opened="$work/Opened.lad"
cp "$shipped_data/Examples/Motor_Start_Stop.lad" "$opened"
rest_on_line_options
xdotool key ctrl+l
question=$(wait_window "The Quellorvane 8.0")
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key alt+n
file_name "$(wait_window "Load A Ladder Diagram")" "$opened"
window_gone "Load A Ladder Diagram" || fail "the file dialog stayed open"
no_zoom_window_after "File > Open" open

handed="$work/Handed.lad"
cp "$shipped_data/Examples/Motor_Start_Stop.lad" "$handed"
rest_on_line_options
status=0
timeout 30 "$program" "$handed" >>"$work/program.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status, not by handing its file over"
no_zoom_window_after "a diagram handed over by a second start" hand_over
