#!/usr/bin/env bash
# Writes past the file size limit, as under `ulimit -f` or a limit set on a
# running job. The program runs with SIGXFSZ at its default action, which
# would end it at the first write past the limit. A diagram saved while
# there is room, then a limit too small for its files: the next Save is told
# as past the file size limit, naming the file (the box's screenshot shows
# the words), the program runs
# on, the file stays as it was and no lock or temporary file is left beside
# it. At File > Exit (No to the changes) the settings find no room either:
# told, and the program ends as a quit does, its settings file as it was.
#
#   tests/gui/no_room_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=no_room_walkthrough walkthrough_title="no room walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

# With QUELLORVANE_HOME set, the settings live in its "config" folder.
settings="$QUELLORVANE_HOME/config/Quellorvane.INI"
diagram="$work/plant.lad"
# Smaller than the diagram and than the settings the end writes.
limit=4096

# What the save leaves beside a file: its lock, its temporary files.
leftovers() { find "$(dirname "$1")" -maxdepth 1 -name ".$(basename "$1").*" | sort; }
alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended $1"; }
# Polls (~10 s) for a window of that title that is not `old`; prints its id.
new_window() {
  local name=$1 old=${2:-} id
  for _ in $(seq 1 40); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | grep -vx "${old:-none}" | tail -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.25
  done
  return 1
}
# Answers a box with its default button.
answer() {
  xdotool windowfocus "$1" 2>/dev/null || true
  sleep 0.3
  xdotool key Return
}

# The default action, whatever this shell was given.
env --default-signal=XFSZ "$program" >"$work/program.log" 2>&1 &
app_pid=$!
wait_window "The Quellorvane, Version" >/dev/null
close_tip
focus_main
sleep 0.5
draw_rung_line

# Saved with the tool bar's Save button while there is room.
focus_main
sleep 0.3
xdotool mousemove 205 52 click 1
file_name "$(wait_window "Save Ladder Diagram")" "$diagram"
for _ in $(seq 1 120); do
  [ -s "$diagram" ] && window_gone "Save Ladder Diagram" && break
  sleep 0.25
done
[ -s "$diagram" ] || fail "the diagram was not saved"
[ "$(stat -c %s "$diagram")" -gt "$limit" ] || fail "the diagram fits the limit"
saved=$(md5sum <"$diagram")

# From now on no file of the program may grow past the limit.
prlimit --pid "$app_pid" --fsize="$limit:$limit"
settings_kept=$(md5sum <"$settings")
# Another change: a line along rung 5.
focus_main
sleep 0.3
scratch before_change
xdotool mousemove "$line_x" $((line_y + 100)) click 1
await_box "$last_shot" "20x5+$((line_x + 10))+$((line_y + 98))" || fail "no second line was drawn"
xdotool mousemove 700 60
focus_main
sleep 0.3
xdotool mousemove 205 52 click 1
box=$(new_window "Quellorvane \[Error\]") || {
  alive "at the save past the limit"
  fail "the save told nothing"
}
shot save_told
alive "at the save past the limit"
answer "$box"
window_gone "Quellorvane \[Error\]" || fail "the box of the save stayed open"
alive "after the save past the limit"
[ "$(md5sum <"$diagram")" = "$saved" ] || fail "the diagram's file changed"
[ -z "$(leftovers "$diagram")" ] || fail "left beside the diagram: $(leftovers "$diagram")"

# File > Exit: not saving the changes; the settings then find no room.
focus_main
sleep 0.3
menu_key f x
question=$(new_window "^The Quellorvane 8.0$") || fail "File > Exit asked nothing"
shot exit_asks
xdotool windowfocus "$question" 2>/dev/null || true
sleep 0.3
xdotool key alt+n
told=$(new_window "^The Quellorvane 8.0$" "$question") || {
  alive "at the settings' write past the limit"
  fail "the settings' write told nothing"
}
shot settings_told
alive "at the settings' write past the limit"
answer "$told"
ends_as_a_quit "File > Exit"
[ "$(md5sum <"$settings")" = "$settings_kept" ] || fail "the settings file changed"
[ -z "$(leftovers "$settings")" ] || fail "left beside the settings: $(leftovers "$settings")"
[ "$(md5sum <"$diagram")" = "$saved" ] || fail "the diagram's file changed at the end"
echo "$walkthrough_title: past the file size limit the save and the settings were told," \
  "the program ran on and ended as a quit, every file as it was"
