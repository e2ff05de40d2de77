#!/usr/bin/env bash
# Printing the shipped start/stop circuit in the real program, on a machine
# without a printer: Print Setup shows the PDF printer's page set-up, the
# preview counts its pages, and File, Print writes a PDF file with as many
# pages, the power points drawn. The screenshots and the printed pages (as
# pictures) go into the output folder.
#
#   tests/gui/print_walkthrough.sh <program> <output folder> <example diagram>
#
set -euo pipefail

example=$(realpath "$3")
walkthrough=print_walkthrough walkthrough_title="print walk-through"
# shellcheck source=tests/gui/walkthrough_lib.sh
source "$(dirname "$0")/walkthrough_lib.sh"

[ -s "$example" ] || fail "no example diagram at $example"

start_focused

# The example, opened with the tool bar's Open button.
scratch empty
empty=$last_shot
xdotool mousemove 180 52 click 1
file_name "$(wait_window "Load A Ladder Diagram")" "$example"
await_box "$empty" "300x200+20+100" || fail "the example diagram did not open"
sleep 1
shot opened

# File, Print Setup: without a printer, the PDF printer's page set-up shows
# (and no message first). A5, taken with Return (its Ok).
focus_main
sleep 0.3
menu_key f r
setup=$(wait_window "^Print Setup$")
xdotool search --onlyvisible --name "^The Quellorvane 8.0$" >/dev/null 2>&1 && fail "Print Setup showed a message"
shot print_setup
sleep 0.3
xdotool type --delay 50 A5
sleep 0.3
shot print_setup_a5
xdotool key Return
window_gone "^Print Setup$" || fail "the page set-up stayed open"

# File, Print: the preview.
focus_main
sleep 0.3
menu_key f p
preview=$(wait_window "Print    \[PDF File\]")
sleep 1
eval "$(xdotool getwindowgeometry --shell "$preview")"
px=$X py=$Y
shot preview

# Places in the preview window (its controls do not move).
scale_box="$((px + 609)) $((py + 313))"
next_row="$((px + 681)) $((py + 473))"
next_col="$((px + 737)) $((py + 473))"
viewing_box="190x24+$((px + 761))+$((py + 461))"
print_button="$((px + 640)) $((py + 575))"
# The first page's thumbnail, inside its outline.
thumbnail_box="16x24+$((px + 583))+$((py + 61))"

# The scale at 200 %: the circuit needs more than one page of A5.
# shellcheck disable=SC2086
xdotool mousemove $scale_box click 1
sleep 0.2
xdotool key ctrl+a
xdotool type --delay 50 200
scratch before_scale
before_scale=$last_shot
xdotool key Return
await_box "$before_scale" "560x600+$((px + 8))+$((py + 32))" || fail "a scale of 200 % changed nothing"
sleep 1
shot preview_200

# The first page's thumbnail shows the page (not one colour).
convert "$last_shot" -crop "$thumbnail_box" +repage -colorspace gray -threshold 50% "$work/thumb.png"
colours=$(convert "$work/thumb.png" -format %k info:)
[ "$colours" -ge 2 ] || fail "the first page's thumbnail is one colour"

# The preview's pages, counted by moving through them: a move that changes
# the "Viewing Page" number finds one more page column (then row).
count_moves() {
  local button=$1 n=1 before
  while [ "$n" -lt 50 ]; do
    scratch before_move
    before=$last_shot
    # shellcheck disable=SC2086
    xdotool mousemove $button click 1
    if await_box_short "$before" "$viewing_box"; then n=$((n + 1)); else break; fi
  done
  echo "$n"
}
# Polls (~3 s) for a change of the box.
await_box_short() {
  for _ in $(seq 1 12); do
    scratch poll
    changed "$1" "$last_shot" "$2" && return 0
    sleep 0.25
  done
  return 1
}
cols=$(count_moves "$next_col")
rows=$(count_moves "$next_row")
pages=$((rows * cols))
shot last_page
echo "$walkthrough_title: the preview counts $rows x $cols = $pages pages"
[ "$pages" -ge 2 ] || fail "the circuit at 200 % on A5 fits one page: nothing to count"

# Print, into a PDF file of our own.
pdf="$work/Motor_Start_Stop.pdf"
# shellcheck disable=SC2086
xdotool mousemove $print_button click 1
file_name "$(wait_window "Print To PDF File")" "$pdf"
# 4 seconds before the first page, 2 before every further one.
for _ in $(seq 1 $((40 + 12 * pages))); do
  [ -s "$pdf" ] && break
  sleep 0.5
done
[ -s "$pdf" ] || fail "no PDF file was written"
sleep 1
shot printed

printed=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')
cp "$pdf" "$out/${walkthrough}.pdf"
pdftoppm -r 96 -png "$pdf" "$out/${walkthrough}_page"
[ "$printed" = "$pages" ] || fail "the PDF file holds $printed pages, the preview counts $pages"

# The power points: their boxes hold their ids, "Power Point 1A" and "1B".
text=$(pdftotext "$pdf" - | tr -s ' \n' ' ')
for id in 1A 1B; do
  grep -q "Power Point $id" <<<"$text" || fail "power point $id is not printed"
done
echo "$walkthrough_title: every step done; screenshots and printed pages in $out"
