#!/usr/bin/env bash
# Tool windows go with what they belong to: a legend's picture box options
# window closes with the legend when a new ladder diagram starts, and File >
# Exit with the log, the panel buttons and a rectangle's options window open
# closes every window and ends the program.
#
#   tests/gui/exit_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=exit_walkthrough walkthrough_title="exit walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

start_focused

# File > New Legend File, and yes, a new legend.
menu_key f Down
xdotool key Down Return
sleep 1
xdotool key alt+y
sleep 1.5
# The question had the keyboard: the main window takes it back by a click.
focus_main
draw_object p 300 300 400 380
display_options 278
wait_window "Picture Box" >/dev/null
shot picture_box_options

# File > New Ladder Diagram: yes, and the legend's changes are not kept.
menu_key f n
sleep 1
xdotool key alt+y
sleep 1
xdotool key alt+n
window_gone "Picture Box" || fail "the picture box's options window stayed over the new diagram"
shot new_diagram
focus_main

# Three tool windows open: the log, the panel buttons and the options of a
# rectangle.
menu_key t l
wait_window "Log" >/dev/null
menu_key v p
sleep 1
draw_object r 300 300 420 400
display_options 318
wait_window "Rectangle" >/dev/null
shot three_tool_windows

# File > Exit, the diagram's changes not kept.
menu_key f x
sleep 1
xdotool key alt+n
program_ended || true
left=$(windows | while read -r id; do xdotool getwindowname "$id" 2>/dev/null || true; done | paste -sd, - || true)
shot after_exit
if kill -0 "$app_pid" 2>/dev/null; then
  fail "after Exit the program kept running with these windows: ${left:-none}"
fi
[ -z "$left" ] || fail "after Exit these windows stayed: $left"
wait "$app_pid" || fail "the program ended with status $?"
app_pid=
echo "$walkthrough_title: Exit closed every window and the program ended"
