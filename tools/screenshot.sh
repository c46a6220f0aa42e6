#!/usr/bin/env bash
# A picture of the game's window on a virtual X display, for the README and the metainfo.
#   tools/screenshot.sh [OUT.png [small|medium|large]]    (default doc/screenshot.png, medium)
# Plays White's c-pawn one square, lets the computer reply (Easy: always the same move) and
# selects the queen, so that the picture shows the blue, red and yellow frames. The window is
# grabbed alone, without a window manager's decoration.
# Needs xvfb, xauth, xdotool and imagemagick (tools/deps.sh installs them) and a built game in
# build/ (NULLMATE_PROGRAM names another).
set -euo pipefail

inside() {  # inside PROGRAM OUT SIZE: runs on the virtual display
  local program=$1 out=$2 size=$3
  "$program" &
  game=$!
  trap 'kill $game 2>/dev/null || true' EXIT
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^- Nullmate  -  $' | head -n 1)
  [ -n "$window" ] || { echo "screenshot.sh: no window" >&2; return 1; }

  # Options menu, from its first item (Small board) down to the wanted size.
  local steps square
  case "$size" in
  small) steps=0 square=35 ;;
  medium) steps=1 square=52 ;;
  large) steps=2 square=70 ;;
  esac
  if [ "$steps" -gt 0 ]; then
    xdotool windowfocus --sync "$window" key alt+o
    sleep 0.5
    for _ in $(seq "$steps"); do xdotool key Down; done
    xdotool key Return
    sleep 1
  fi

  # The view sits at the bottom of the window inside a 2-pixel edge.
  local X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$window")"
  local left=$((X + 2)) top=$((Y + HEIGHT - 2 - 8 * square))
  click() {  # click FILE RANK
    xdotool mousemove $((left + $1 * square + square / 2)) $((top + $2 * square + square / 2)) click 1
    sleep 0.5
  }
  click 2 6
  click 2 5
  sleep 1.5 # the reply
  click 3 7
  sleep 0.5
  import -window "$window" "$out"
}

if [ "${1:-}" = --inside ]; then
  shift
  inside "$@"
  exit
fi

root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/doc/screenshot.png}
size=${2:-medium}
case "$size" in small | medium | large) ;; *) echo "usage: $0 [OUT.png [small|medium|large]]" >&2; exit 2 ;; esac
program=${NULLMATE_PROGRAM:-$root/build/shell/nullmate}
[ -x "$program" ] || { echo "screenshot.sh: build the game first ($program is missing)" >&2; exit 1; }
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing (bash tools/deps.sh)" >&2; exit 1; }
done
out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")

# A private home and current directory: the game writes its recent-file list there.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset QT_QPA_PLATFORM
HOME=$work XDG_CONFIG_HOME=$work/config xvfb-run -a -s "-screen 0 1024x768x24" \
  bash "$root/tools/screenshot.sh" --inside "$program" "$work/shot.png" "$size"
# Small: an 8-bit palette and no time stamps, so the same picture gives the same file.
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time PNG8:"$out"
echo "$out"
