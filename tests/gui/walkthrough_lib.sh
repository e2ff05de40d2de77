# shellcheck shell=bash disable=SC2154
# Shared by the walk-throughs (sourced, not run): the program on an X display
# of its own, driven with xdotool, a screenshot of every step taken with
# import. Before sourcing, the script sets
#   walkthrough        its name, the prefix of its screenshots ("user_walkthrough")
#   walkthrough_title  how its messages begin ("user walk-through")
# and passes its own arguments on: <program> <output folder>.

: "${walkthrough:?}" "${walkthrough_title:?}"
program=$(realpath "$1")
out=$(realpath -m "$2")
mkdir -p "$out"

# Our own display, no window manager: the main window opens at 0,0 and
# fills the screen. Walk-throughs run side by side: each looks for a free
# display from a number of its own (xvfb-run -a alone starts every search at
# 99, and two at once may pick the same one), and the server stays as it is
# between the program's starts (-noreset).
if [ -z "${QV_WALKTHROUGH_DISPLAY:-}" ]; then
  export QV_WALKTHROUGH_DISPLAY=1
  exec xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$0" "$@"
fi

work=$(mktemp -d)
app_pid=
# Gives the program 10 s to end; false while it still runs.
program_ended() {
  for _ in $(seq 1 40); do
    kill -0 "$app_pid" 2>/dev/null || return 0
    sleep 0.25
  done
  return 1
}
finish() {
  # QV_WALKTHROUGH_KEEP=1 leaves the program open (on a display of one's own).
  # Ended as at a log out, the program writes its settings: the folder goes
  # once it is gone.
  if [ -n "$app_pid" ] && [ -z "${QV_WALKTHROUGH_KEEP:-}" ] && kill "$app_pid" 2>/dev/null; then
    program_ended || kill -KILL "$app_pid" 2>/dev/null || true
  fi
  # A walk-through may have made files of its own read-only.
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT
export QUELLORVANE_HOME="$work/home" XDG_CONFIG_HOME="$work/config"
mkdir -p "$QUELLORVANE_HOME" "$XDG_CONFIG_HOME"

fail() {
  echo "$walkthrough_title: $*" >&2
  # What the program said (a sanitizer's report among it).
  tail -n 40 "$work/program.log" >&2 2>/dev/null || true
  import -window root "$out/${walkthrough}_failed.png" 2>/dev/null || true
  exit 1
}

# The program, asked to end by "$1" (File > Exit, SIGTERM), ends within 10 s
# with status 0, as a quit does.
ends_as_a_quit() {
  program_ended || fail "the program was still running 10 s after $1"
  local status=0
  wait "$app_pid" || status=$?
  app_pid=
  [ "$status" -eq 0 ] || fail "after $1 the program ended with status $status, not as a quit does"
}

# Polls for a top-level window whose title holds the text; prints its id.
wait_window() {
  local name=$1 id
  for _ in $(seq 1 240); do
    id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | tail -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.25
  done
  fail "no window \"$name\""
}

# Screenshots are numbered in order; `shot` leaves the file in $last_shot.
step=0
last_shot=
shot() {
  step=$((step + 1))
  last_shot=$(printf '%s/%s_%02d_%s.png' "$out" "$walkthrough" "$step" "$1")
  sleep 0.4
  import -window root "$last_shot"
}
# A screenshot to compare with, not kept.
scratch() {
  last_shot="$work/$1.png"
  sleep 0.2
  import -window root "$last_shot"
}

# True when the box (WxH+X+Y) differs between two screenshots; with "lines"
# only the black of lines and symbols is compared (not highlights).
changed() {
  local rc=0 only=()
  [ "${4:-}" = lines ] && only=(-colorspace gray -threshold 20%)
  convert "$1" -crop "$3" +repage "${only[@]}" "$work/box_before.png"
  convert "$2" -crop "$3" +repage "${only[@]}" "$work/box_after.png"
  compare -metric AE "$work/box_before.png" "$work/box_after.png" null: 2>/dev/null || rc=$?
  [ "$rc" -le 1 ] || fail "could not compare screenshots"
  [ "$rc" -eq 1 ]
}

# Polls (screenshots up to ~30 s) until the box differs from `before`, or
# (with "same") until it matches it again.
await_box() {
  local before=$1 box=$2 want=${3:-changed}
  for _ in $(seq 1 120); do
    scratch poll
    if changed "$before" "$last_shot" "$box"; then
      [ "$want" = changed ] && return 0
    else
      [ "$want" = same ] && return 0
    fi
    sleep 0.25
  done
  return 1
}

# Starts the program and waits for its main window.
start_program() {
  "$program" >"$work/program.log" 2>&1 &
  app_pid=$!
  wait_window "The Quellorvane, Version" >/dev/null
}

# Starts the program, closes the tip of the day and gives the main window
# the keys.
start_focused() {
  start_program
  close_tip
  focus_main
  sleep 0.5
}

# Polls (~10 s) until no window whose title holds the text shows.
window_gone() {
  for _ in $(seq 1 40); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.25
  done
  return 1
}

# The tip of the day comes first: its Close button.
close_tip() {
  local tip
  tip=$(wait_window "Tip of the Day")
  eval "$(xdotool getwindowgeometry --shell "$tip")"
  xdotool mousemove $((X + 383)) $((Y + 50)) click 1
  window_gone "Tip of the Day" || fail "the tip of the day stayed open"
}

# Keys and clicks go to the main window only once it was clicked (no window
# manager gives it the focus). The click goes to the status line's caption,
# where a press does nothing: a press on the diagram would start a
# selection.
focus_main() { xdotool mousemove 20 1012 click 1; }

# The program's windows on the screen, menus included (a menu is a window
# of its own).
windows() { xdotool search --onlyvisible --class quellorvane 2>/dev/null | sort; }
# Polls (~15 s) until a window shows that `windows` did not list before.
await_new_window() {
  local before=$1
  for _ in $(seq 1 60); do
    [ -n "$(comm -13 <(echo "$before") <(windows))" ] && return 0
    sleep 0.25
  done
  return 1
}

# Opens a menu of the menu bar by its Alt key and, once it shows, picks an
# item by its key.
menu_key() {
  local menu=$1 item=$2 before
  before=$(windows)
  for _ in 1 2 3; do
    xdotool key "alt+$menu"
    if await_new_window "$before"; then
      sleep 0.2
      xdotool key "$item"
      return 0
    fi
    # The key went nowhere: the main window takes the focus by a click.
    focus_main
    sleep 0.3
  done
  fail "the menu of alt+$menu did not open"
}

# Drags a new object of the Draw menu's tool (its key) from one point to
# another, in steps.
draw_object() {
  local key=$1 x1=$2 y1=$3 x2=$4 y2=$5
  menu_key d "$key"
  sleep 0.3
  xdotool mousemove "$x1" "$y1" mousedown 1
  for i in $(seq 1 10); do
    xdotool mousemove $((x1 + (x2 - x1) * i / 10)) $((y1 + (y2 - y1) * i / 10))
    sleep 0.02
  done
  xdotool mouseup 1
  sleep 0.5
}

# The "Display Options" button of the tool bar, in the legend's tool bar
# (278) and in the diagram's (318).
display_options() { xdotool mousemove "$1" 80 click 1; }

# Types a file name into a file dialog's name box (which has the focus once
# the dialog has it) and takes it with Return.
file_name() {
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}

# The middle of the line along rung 3 in column 1, at 100 %, and a box of
# that line.
line_x=41 line_y=266
line_box="20x5+$((line_x + 10))+$((line_y - 2))"
# Draws that line with a click on the empty diagram (once more when the
# first click only gave the window the focus); its screenshot is left in
# $drawn_shot.
draw_rung_line() {
  local empty drawn=
  scratch empty
  empty=$last_shot
  for _ in 1 2; do
    xdotool mousemove "$line_x" "$line_y" click 1
    if await_box "$empty" "$line_box"; then drawn=yes; break; fi
  done
  [ -n "$drawn" ] || fail "no line was drawn"
  xdotool mousemove 700 60
  shot drawn
  # shellcheck disable=SC2034  # for the walk-through to compare with
  drawn_shot=$last_shot
}
