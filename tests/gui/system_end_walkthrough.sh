#!/usr/bin/env bash
# The program ended by the system, as at a log out: with a line drawn and
# the reference boxes switched off, it gets SIGTERM. It ends at once as a
# quit does (exit status 0), writes its settings and keeps the unsaved
# diagram in the auto save file; the next start offers that file (its
# screenshot shows the words) and Yes brings the line back. The diagram
# brought back is in no file yet: File > Exit asks before it goes.
#
#   tests/gui/system_end_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=system_end_walkthrough walkthrough_title="system end walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

# With QUELLORVANE_HOME set, the settings live in its "config" folder.
settings="$QUELLORVANE_HOME/config/Quellorvane.INI"
auto_save="$QUELLORVANE_HOME/autosave.tmp"

start_focused
# View, Reference Boxes off: a setting the program writes when it ends.
menu_key v b
sleep 0.5
draw_rung_line

kill -TERM "$app_pid"
ends_as_a_quit "SIGTERM"
tr -d '\r' <"$settings" | awk '/^\[/ { section = $0 } section == "[Reference Boxes]" && $0 == "Visible= 0" { found = 1 }
  END { exit !found }' || fail "the settings of the run were not written: $(cat "$settings")"
[ "$(head -c 35 "$auto_save" 2>/dev/null)" = "The Quellorvane Ladder Diagram File" ] ||
  fail "the unsaved diagram was not kept in $auto_save"

# The next start offers the kept diagram.
"$program" >>"$work/program.log" 2>&1 &
app_pid=$!
offer=$(wait_window "The Quellorvane 8.0")
shot offer
xdotool key Return
wait_window "The Quellorvane, Version" >/dev/null
close_tip
xdotool mousemove 700 60
shot reopened
changed "$drawn_shot" "$last_shot" "$line_box" lines && fail "the line drawn before the end did not come back"
focus_main
sleep 0.3
menu_key f x
question=$(wait_window "The Quellorvane 8.0")
shot exit_asks
xdotool key Escape
window_gone "The Quellorvane 8.0" || fail "the question of File > Exit stayed open"
kill -0 "$app_pid" 2>/dev/null || fail "File > Exit ended the program without asking about the diagram brought back"
[ -f "$auto_save" ] || fail "the auto save file went while the diagram brought back was open"
echo "$walkthrough_title: ended as a quit, the diagram kept, offered again and asked about at File > Exit"
