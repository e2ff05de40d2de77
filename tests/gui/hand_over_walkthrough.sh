#!/usr/bin/env bash
# A second start naming a diagram, as a file manager's double click does,
# while the running program has a line drawn and not saved: the second
# start hands the file over, the running one asks about its changes, and No
# opens the handed diagram in it; the second start ends once the file is
# taken. The running program is still there afterwards, showing the
# diagram's name.
#
#   tests/gui/hand_over_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=hand_over_walkthrough walkthrough_title="hand-over walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

shipped_data=${QUELLORVANE_DATA:-$(dirname "$program")/../share/quellorvane}
handed="$work/Other Diagram.lad"
cp "$shipped_data/Examples/Motor_Start_Stop.lad" "$handed"
# The file's name in the title box above the toolbar.
title_box="300x16+30+20"

start_focused
draw_rung_line

# The second start: it finds the first and hands the file over; it waits
# until the first has taken it.
timeout 60 "$program" "$handed" >>"$work/program.log" 2>&1 &
second_pid=$!
question=$(wait_window "The Quellorvane 8.0")
shot asks
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended while its question was open"
kill -0 "$second_pid" 2>/dev/null || fail "the second start ended before its file was taken"
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key alt+n
window_gone "The Quellorvane 8.0" || fail "the question stayed open after No"
status=0
wait "$second_pid" || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status, not by handing its file over"
sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program ended after No was answered"
xdotool mousemove 700 60
await_box "$drawn_shot" "$title_box" || fail "the handed diagram's name did not show"
shot opened
wid=$(xdotool search --onlyvisible --name "The Quellorvane, Version" | tail -1)
[ -n "$wid" ] || fail "the main window is gone"
echo "$walkthrough_title: the second start handed its file over, No opened it, the program kept running"
