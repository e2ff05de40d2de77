#!/usr/bin/env bash
# A new user's first circuit, done in the real program on an X display of
# its own with the mouse and keyboard (xdotool), a screenshot of every step
# (import). A step that leaves no trace on the screen fails the script.
#
#   tests/gui/user_walkthrough.sh <program> <output folder>
#
set -euo pipefail

walkthrough=user_walkthrough walkthrough_title="user walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

# The shipped data folder as an installation has it, read-only to the user:
# a copy made read-only. Root (which CI runs as) writes there all the same,
# so at the end its files are also checked byte for byte, and for newcomers.
shipped_data=${QUELLORVANE_DATA:-$(dirname "$program")/../share/quellorvane}
export QUELLORVANE_DATA="$work/data"
cp -r "$shipped_data" "$QUELLORVANE_DATA"
chmod -R a-w "$QUELLORVANE_DATA"
# Every entry of the data folder, and every file's bytes.
data_files() { (cd "$QUELLORVANE_DATA" && find . -printf '%y %p\n' | sort && find . -type f -exec sha256sum {} + | sort); }
data_files >"$work/data_before"

# Cells of the diagram at 100%: symbol columns 50 px apart from x=69,
# rungs 50 px apart from y=171 (below the tool bar, which ends at y=96, and
# the power points above rung 1).
cell_x() { echo $((69 + 50 * ($1 - 1))); }
cell_y() { echo $((171 + 50 * ($1 - 1))); }
cell_box() { echo "30x30+$(($(cell_x "$2") - 15))+$(($(cell_y "$1") - 15))"; }
# The left line end of rung r's symbol cell c, and the bottom end of the
# vertical line cell c that joins rung r-1 to rung r (on column line c).
hline_x() { echo $((41 + 50 * ($1 - 1))); }
hline_y() { echo $((166 + 50 * ($1 - 1))); }
vline_x() { echo $((36 + 50 * ($1 - 1))); }
vline_y() { echo $((159 + 50 * ($1 - 1))); }

start_program
shot started
close_tip

# View, Display Symbol Library.
focus_main
sleep 0.3
# View, Reference Boxes off first: their text boxes lie over line ends.
menu_key v b
sleep 0.5
menu_key v l
library=$(wait_window "Symbol Library")
# Tall enough to show every standard symbol without scrolling.
xdotool windowsize "$library" 403 800
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$library")"
[ "$Y" -ge 96 ] || fail "the symbol library covers the tool bar (at $X,$Y)"
lib_x=$X lib_y=$Y
shot library

# The library's symbols: 38 px squares, counted from its top-left corner.
symbol_at() { echo "$((lib_x + 20 + 38 * ($1 - 1))) $((lib_y + 85 + 38 * ($2 - 1)))"; }
declare -A symbol=(
  [NO_Contact]="$(symbol_at 1 1)" [NO_Pushbutton]="$(symbol_at 5 3)" [NC_Pushbutton]="$(symbol_at 6 3)"
  [Control_Relay]="$(symbol_at 7 4)" [Motor]="$(symbol_at 10 5)"
)

# Arms a symbol (released over it in the library) and places it by a click
# on an empty cell.
place() {
  local name=$1 rung=$2 col=$3 before after
  scratch before
  before=$last_shot
  # shellcheck disable=SC2086
  xdotool mousemove ${symbol[$name]} click 1
  sleep 0.3
  # The first click after the library window had the pointer only makes
  # the main window active (no window manager): give it one off the diagram.
  focus_main
  sleep 0.3
  xdotool mousemove "$(cell_x "$col")" "$(cell_y "$rung")" click 1
  await_box "$before" "$(cell_box "$rung" "$col")" || fail "$name was not placed at rung $rung, column $col"
  shot "placed_${name}"
}

# A line drawn by a click on a line end of an empty cell: "h" along rung r
# in column c, "v" down column line c from rung r-1 to rung r.
line() {
  local kind=$1 rung=$2 col=$3 x y box before
  # The box checked is the middle of the new line, away from line ends.
  if [ "$kind" = h ]; then
    x=$(hline_x "$col") y=$(hline_y "$rung") box="20x5+$((x + 10))+$((y - 2))"
  else
    x=$(vline_x "$col") y=$(vline_y "$rung") box="5x20+$((x - 2))+$((166 + 50 * (rung - 2) + 15))"
  fi
  scratch before
  before=$last_shot
  # A click the program missed (the window not yet active) is given again.
  for _ in 1 2; do
    xdotool mousemove "$x" "$y" click 1
    await_box "$before" "$box" && return 0
  done
  fail "no line $kind at rung $rung, column $col"
}

# The circuit: STOP (normally closed) and START (normally open) push buttons
# and the relay CR on rung 3, CR's seal-in contact under START on rung 4,
# CR's contact and the motor on rung 5.
place NC_Pushbutton 3 1
place NO_Pushbutton 3 2
place Control_Relay 3 3
place NO_Contact 4 2
place NO_Contact 5 1
place Motor 5 2

# Opens the context menu of what lies at x,y and, once it shows, clicks the
# item at dx,dy from the pointer. Clicks go to the main window first (see
# place).
popup() {
  local x=$1 y=$2 dx=$3 dy=$4 name=${5:-} before
  focus_main
  sleep 0.3
  before=$(windows)
  for _ in 1 2; do
    xdotool mousemove "$x" "$y" click 3
    if await_new_window "$before"; then
      xdotool mousemove $((x + dx)) $((y + dy))
      [ -n "$name" ] && shot "$name"
      sleep 0.3
      xdotool click 1
      return 0
    fi
  done
  fail "no menu opened at $x,$y"
}

# The supply: the new diagram's three power points become a two-wire set
# (L1 on column line 1, L2 on column line 2) through their menu's first item.
scratch before
before=$last_shot
popup "$(vline_x 1)" 139 85 11
await_box "$before" "60x30+111+121" || fail "the power points did not become a two-wire set"
focus_main
# L1 runs down column line 1; L2 along rung 2 to column line 5 and down it.
for r in 2 3 4 5; do line v "$r" 1; done
line v 2 2
for c in 2 3 4; do line h 2 "$c"; done
for r in 3 4 5; do line v "$r" 5; done
# The relay's rung reaches L2; the seal-in contact is joined across START;
# the motor's rung reaches L2.
line h 3 4
line v 4 2
line v 4 3
line h 5 3
line h 5 4
shot circuit_drawn

# Ties a contact to the relay CR: its symbol menu's "Assignment...", the
# relay's row, Ok. Clicks go to the main window first (see place).
assign() {
  local rung=$1 col=$2 x y dialog
  x=$(cell_x "$col") y=$(cell_y "$rung")
  popup "$x" "$y" 68 124 "menu_rung${rung}"
  dialog=$(wait_window "Contact Assignment")
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  # The only relay of the diagram is the list's first row.
  xdotool mousemove $((X + 120)) $((Y + 157)) click 1
  sleep 0.3
  shot "assign_rung${rung}"
  xdotool mousemove $((X + 433)) $((Y + 344)) click 1
  window_gone "Contact Assignment" || fail "the assignment of the contact at rung $rung, column $col was not taken"
}
assign 4 2
assign 5 1

# Saved with the tool bar's Save button (a key typed right after a dialog
# may go nowhere): the new diagram asks for a name.
focus_main
sleep 0.3
xdotool mousemove 205 52 click 1
dialog=$(wait_window "Save Ladder Diagram")
shot save_dialog
file_name "$dialog" "$work/StartStop.lad"
for _ in $(seq 1 120); do
  [ -s "$work/StartStop.lad" ] && break
  sleep 0.25
done
[ -s "$work/StartStop.lad" ] || fail "the diagram was not saved"

# A new diagram first (File, New Ladder Diagram), so that what the run below
# shows can only have come from the file.
focus_main
sleep 0.3
shot saved
saved=$last_shot
menu_key f n
# "Are you sure you want to start a new ladder diagram?": Yes.
question=$(wait_window "^The Quellorvane [0-9.]*$")
eval "$(xdotool getwindowgeometry --shell "$question")"
xdotool mousemove $((X + 260)) $((Y + 60)) click 1
await_box "$saved" "$(cell_box 3 3)" || fail "File New left the saved circuit on the screen (or asked to save it)"
scratch emptied
emptied=$last_shot

# Opened again from the file (the tool bar's Open button).
focus_main
sleep 0.3
xdotool mousemove 180 52 click 1
file_name "$(wait_window "Load A Ladder Diagram")" "$work/StartStop.lad"
await_box "$emptied" "$(cell_box 3 3)" || fail "the reopened diagram shows no relay"
sleep 1
# Opening a diagram sets its layers anew, the reference boxes on among
# them: off again, as before.
focus_main
sleep 0.3
menu_key v b
sleep 1
shot reopened
# The relay, its contacts and the lines are back as they were saved (the
# assignment's highlight is not).
changed "$saved" "$last_shot" "200x250+21+161" lines && fail "the reopened circuit differs from the saved one"
# Power on: the switch at the top left.
focus_main
sleep 0.3
scratch off
off=$last_shot
xdotool mousemove 12 70 click 1
await_box "$off" "40x300+21+151" || fail "power on showed no power flow on L1"
sleep 1
shot powered_on
idle=$last_shot

# The relay's coil and the motor, where running shows.
coil_box="10x10+156+262"
motor_box="10x10+105+362"
push() { xdotool mousemove "$1" "$2" mousedown 1; }
release() { xdotool mouseup 1; }

# START: the relay pulls in, and stays in through the seal-in contact once
# START is let go; the motor runs.
push 113 261
await_box "$idle" "$coil_box" || fail "START did not energise the relay"
shot start_pressed
release
await_box "$idle" "$motor_box" || fail "the motor does not run"
# Held a while after START was let go: sealed in.
sleep 2
shot start_released
changed "$idle" "$last_shot" "$coil_box" || fail "the relay did not seal in"
# The pulled-in coil at 100 %: its inside shows the pulled-in colour of the
# standard library (light red), its letters stay black on it, and the colour
# of the wire on its right stays on that wire. The coil's symbol box has its
# corner at 146,252.
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
inside=$(pixel "$last_shot" 161 262)
wire=$(pixel "$last_shot" 180 267)
[ "$inside" = "srgb(255,0,0)" ] || fail "the pulled-in coil's inside shows $inside, not light red"
[ "$inside" != "$wire" ] || fail "the pulled-in coil's inside shows the colour of the wire on its right"
convert "$last_shot" -crop 11x5+156+265 +repage -format %c histogram:info:- | grep -q "#000000" ||
  fail "the pulled-in coil shows no letters"

# STOP: the relay drops out and stays out.
push 63 261
await_box "$idle" "$coil_box" same || fail "STOP did not drop the relay out"
release
sleep 2
shot stopped
changed "$idle" "$last_shot" "$coil_box" && fail "the relay is shown energised after STOP"
changed "$idle" "$last_shot" "$motor_box" && fail "the motor still runs after STOP"

# Power off.
xdotool mousemove 12 70 click 1
await_box "$idle" "40x300+21+151" || fail "power off left the power flow shown"
sleep 0.5
shot powered_off
# A dialog opened from a right-click menu and closed: the menu does not come
# back by itself (its first item deletes the symbol). The relay's "Delay
# Settings...", then Ok.
focus_main
sleep 0.3
before_menu=$(windows)
popup "$(cell_x 3)" "$(cell_y 3)" 71 170 menu_delay_settings
dialog=$(wait_window "Standard Relay")
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove $((X + 373)) $((Y + 318)) click 1
window_gone "Standard Relay" || fail "the delay settings did not close"
sleep 1.5
shot delay_settings_closed
[ "$(windows)" = "$before_menu" ] && [ -n "$before_menu" ] || fail "a window (the menu) came back after the dialog closed"

# A new symbol drawn in the symbol editor and saved into the standard
# library, whose shipped file the program may not write: it goes into the
# user's own copy, which the library window then shows.
standard_count() { tail -c 2 "$1" | od -An -tu2 | tr -d ' '; }
count=$(standard_count "$QUELLORVANE_DATA/STANDARD.SLB")
# The next cell of the library window, ten to a row.
read -r new_x new_y <<<"$(symbol_at $((count % 10 + 1)) $((count / 10 + 1)))"
scratch library_before
library_before=$last_shot
# File, New Symbol...; the class chooser's first class, Ok.
xdotool mousemove $((lib_x + 19)) $((lib_y + 8)) click 1
sleep 0.6
xdotool mousemove $((lib_x + 76)) $((lib_y + 30)) click 1
chooser=$(wait_window "Symbol Class")
eval "$(xdotool getwindowgeometry --shell "$chooser")"
xdotool mousemove $((X + 67)) $((Y + 417)) click 1
editor=$(wait_window "Symbol Editor")
eval "$(xdotool getwindowgeometry --shell "$editor")"
ed_x=$X ed_y=$Y
# The rectangle tool, and a rectangle dragged on the grid.
xdotool mousemove $((ed_x + 22)) $((ed_y + 191)) click 1
sleep 0.3
xdotool mousemove $((ed_x + 166)) $((ed_y + 195)) mousedown 1
sleep 0.2
xdotool mousemove $((ed_x + 276)) $((ed_y + 285))
sleep 0.2
xdotool mousemove $((ed_x + 386)) $((ed_y + 375))
sleep 0.2
xdotool mouseup 1
shot symbol_editor_drawn
# File, Save As..., the name, Return.
xdotool mousemove $((ed_x + 20)) $((ed_y + 8)) click 1
sleep 0.6
xdotool mousemove $((ed_x + 56)) $((ed_y + 51)) click 1
save_as=$(wait_window "Save Symbol As")
sleep 0.5
xdotool type --delay 20 "MY BOX"
shot symbol_save_as
xdotool key Return
window_gone "Save Symbol As" || fail "the symbol was not saved"
# File, Exit Symbol Editor.
xdotool mousemove $((ed_x + 20)) $((ed_y + 8)) click 1
sleep 0.6
xdotool mousemove $((ed_x + 76)) $((ed_y + 97)) click 1
window_gone "Symbol Editor" || fail "the symbol editor stayed open"
[ -f "$QUELLORVANE_HOME/Symbol Libraries/STANDARD.SLB" ] || fail "no library of the user's own holds the symbol"
await_box "$library_before" "30x30+$((new_x - 15))+$((new_y - 15))" || fail "the library window does not show the new symbol"
shot library_with_new_symbol

# The new symbol placed from the library into an empty cell.
scratch before_box
before_box=$last_shot
xdotool mousemove "$new_x" "$new_y" click 1
sleep 0.3
focus_main
sleep 0.3
xdotool mousemove "$(cell_x 2)" "$(cell_y 7)" click 1
await_box "$before_box" "$(cell_box 7 2)" || fail "the new symbol was not placed"
shot placed_new_symbol

# Nothing of the shipped data was written, nothing added to it.
data_files >"$work/data_after"
cmp -s "$work/data_before" "$work/data_after" ||
  fail "the shipped data folder changed: $(diff "$work/data_before" "$work/data_after" | head -5)"

echo "user walk-through: every step done; screenshots in $out"
