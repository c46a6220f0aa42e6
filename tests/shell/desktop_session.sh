#!/usr/bin/env bash
# Runs inside the virtual display: desktop_session.sh PROGRAM MODE WORKDIR
set -euo pipefail
program=$1
mode=$2
work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/boardpixels.sh"

find_window() {  # find_window TITLE-REGEX: the id of the first visible window with that title
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

# Takes screenshots into $work/screen.png until the test holds, for at most 20 seconds: the
# program draws as soon as it can, however slow the machine, so there is no pause to guess.
wait_for_screen() {  # wait_for_screen WHAT TEST...
  local what=$1
  shift
  local deadline=$((SECONDS + 20))
  until import -window root "$work/screen.png" && "$@"; do
    [ $SECONDS -lt $deadline ] || { echo "the screen never showed $what"; return 1; }
    sleep 0.1
  done
}
pawn_drawn() { [ "$(square_colours "$work/screen.png" 4 6)" -gt 1 ]; }
more_red() { [ "$(board_pixels "$work/screen.png" '#FF0000')" -gt "$red_before" ]; }
reply_framed() { [ "$(board_pixels "$work/screen.png" '#0000FF')" -gt 0 ]; }

case "$mode" in
play)
  "$program" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  window=$(find_window '^- Nullmate  -  $')
  eval "$(xdotool getwindowgeometry --shell "$window")"
  # No window manager: the window sits where it put itself, (100, 100). The view is at the
  # bottom, inside a 2-pixel edge, 8 * 35 + 2 pixels square.
  left=$((X + 2))
  top=$((Y + HEIGHT - 2 - 282))
  echo "$left $top" > "$work/origin"
  wait_for_screen "the board" pawn_drawn
  cp "$work/screen.png" "$work/before.png"
  red_before=$(board_pixels "$work/before.png" '#FF0000')
  square() { echo $((left + $1 * 35 + 17)) $((top + $2 * 35 + 17)); }
  xdotool mousemove $(square 4 6) click 1
  wait_for_screen "the selected pawn's red frame" more_red
  xdotool mousemove $(square 4 5) click 1
  wait_for_screen "the computer's reply in blue" reply_framed
  cp "$work/screen.png" "$work/after.png"
  ;;
clipboard)
  "$program" &
  pid=$!
  trap 'kill $pid 2>/dev/null || true' EXIT
  window=$(find_window '^- Nullmate  -  $')
  eval "$(xdotool getwindowgeometry --shell "$window")"
  left=$((X + 2))
  top=$((Y + HEIGHT - 2 - 282))
  wait_for_screen "the board" pawn_drawn
  red_before=$(board_pixels "$work/screen.png" '#FF0000')
  square() { echo $((left + $1 * 35 + 17)) $((top + $2 * 35 + 17)); }
  xdotool mousemove $(square 4 6) click 1
  wait_for_screen "the selected pawn's red frame" more_red
  xdotool mousemove $(square 4 4) click 1
  wait_for_screen "the computer's reply in blue" reply_framed
  xdotool windowfocus --sync "$window" key ctrl+c
  # The program owns the clipboard and hands it over on request; it may take a moment.
  deadline=$((SECONDS + 20))
  until xclip -selection clipboard -o > "$work/copied.pgn" 2>/dev/null && grep -q '^1\. e4' "$work/copied.pgn"; do
    [ $SECONDS -lt $deadline ] || { echo "the clipboard never held the game"; break; }
    sleep 0.1
  done
  ;;
badfile)
  set +e
  "$program" "$work/no such file" &
  pid=$!
  box=$(find_window '^chess$')
  [ -n "$box" ] || { echo "no message box titled chess"; kill $pid; exit 1; }
  xdotool windowfocus --sync "$box" key Return
  timeout 20 tail --pid=$pid -f /dev/null
  wait $pid
  status=$?
  set -e
  [ "$status" -eq 1 ] || { echo "exit status $status, expected 1"; exit 1; }
  ;;
esac
