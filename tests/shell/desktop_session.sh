#!/usr/bin/env bash
# Runs inside the virtual display: desktop_session.sh PROGRAM MODE WORKDIR
set -euo pipefail
program=$1
mode=$2
work=$3

find_window() {  # find_window TITLE-REGEX: the id of the first visible window with that title
  timeout 20 xdotool search --sync --onlyvisible --name "$1" | head -n 1
}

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
  sleep 2
  import -window root "$work/before.png"
  square() { echo $((left + $1 * 35 + 17)) $((top + $2 * 35 + 17)); }
  xdotool mousemove $(square 4 6) click 1
  sleep 0.5
  xdotool mousemove $(square 4 5) click 1
  sleep 2
  import -window root "$work/after.png"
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
