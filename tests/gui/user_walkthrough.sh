#!/usr/bin/env bash
# A new user's start/stop walk-through in the real program on a display of
# its own (xvfb-run -a): draws STOP, START, the relay CR with its seal-in
# contact and a motor rung with the mouse, ties both contacts to CR through
# the symbol menu, saves, reopens, runs START and STOP and powers off.
# Each step leaves user_walkthrough_<n>_<step>.png in the output folder; a
# step that did not happen fails the script.
#
# usage: user_walkthrough.sh <program> <output folder> [<file checker>]
set -euo pipefail

program=$(realpath "$1")
out=$(realpath -m "$2")
checker=${3:-}
mkdir -p "$out"

if [ -z "${WALKTHROUGH_ON_DISPLAY:-}" ]; then
  export WALKTHROUGH_ON_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

home=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/diagrams"
# A single-phase two-wire supply (L1, L2) for new diagrams, no tip at start.
printf '[New Diagram]\r\nPower Type= 1\r\n[Daily Tips]\r\nStart Up= 0\r\n' > "$home/config/Quellorvane.INI"
export QUELLORVANE_HOME=$home

step=0
fail() { echo "walk-through: $*" >&2; shot "failed"; exit 1; }
shot() {
  step=$((step + 1))
  import -window root "$out/user_walkthrough_$(printf %02d $step)_$1.png"
}
# Waits (polling) until a window of that name is shown; prints its id.
wait_window() {
  local name=$1 id=""
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
wait_gone() {
  for _ in $(seq 1 150); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  return 1
}
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click "${3:-1}"; sleep 0.4; }
# The colour of one pixel of the screen as rrggbb.
pixel() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- | tail -1 | grep -o '#[0-9A-F]\{6\}' | tr -d '#'; }
