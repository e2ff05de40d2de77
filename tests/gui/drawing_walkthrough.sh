#!/usr/bin/env bash
# Drawing tools after the pointer rested: the zoom window opens under the
# resting pointer and takes the press, yet the drag draws the whole object.
# A line is dragged slowly after a 2 s rest, a rectangle in one quick move
# after another; the screenshots show each object whole, at 100 %.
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

start_program
close_tip
focus_main
sleep 0.5
shot start
empty=$last_shot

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
