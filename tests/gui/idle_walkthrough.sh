#!/usr/bin/env bash
# A program left alone sleeps: started on an X display of its own, its main
# window up and the pointer resting over the diagram, it uses next to no
# processor time. The time is the program's own (user and system, from
# /proc), not the wall clock's, so a loaded machine does not make it fail.
#
#   tests/gui/idle_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=idle_walkthrough walkthrough_title="idle walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

# At most this share of one core, in percent, over a window of this many
# seconds.
limit_percent=3
window_seconds=4
hz=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$app_pid/stat"; }

start_program
close_tip
# Over the diagram each tick asks what lies under the pointer.
xdotool mousemove 400 400
sleep 2
shot resting
# The least of three windows: what is left of the start-up (a late repaint,
# a font loaded) counts in one of them only.
least=
for _ in 1 2 3; do
  before=$(cpu_ticks)
  sleep "$window_seconds"
  used=$(($(cpu_ticks) - before))
  if [ -z "$least" ] || [ "$used" -lt "$least" ]; then least=$used; fi
done
percent=$(awk -v t="$least" -v hz="$hz" -v s="$window_seconds" 'BEGIN { printf "%.1f", 100 * t / (hz * s) }')
echo "$walkthrough_title: $percent % of a core ($least of $((hz * window_seconds)) clock ticks in $window_seconds s)"
[ $((least * 100)) -lt $((limit_percent * hz * window_seconds)) ] ||
  fail "resting, the program kept $percent % of a core busy (at most $limit_percent % wanted)"
# The window still answers: a move over the diagram shows the cell's rung
# and column at once.
before_move="$work/before_move.png"
import -window root "$before_move"
xdotool mousemove 180 280
await_box "$before_move" "300x20+200+1000" || fail "the status line did not follow the pointer"
shot moved
