#!/usr/bin/env bash
# The installed program on a virtual X display, driven by real X events.
#   desktop_test.sh BUILD_DIR play     click a pawn forward, check the screen for the reply
#   desktop_test.sh BUILD_DIR badfile  a file that cannot be opened: a box, then exit status 1
#   desktop_test.sh BUILD_DIR clipboard  play e2-e4, Ctrl+C, and read the PGN from the clipboard
set -euo pipefail
build_dir=$1
mode=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (tools/deps.sh installs xvfb, xdotool and imagemagick)"
    exit 77
  fi
done
if [ "$mode" = clipboard ] && ! command -v xclip >/dev/null; then
  echo "SKIPPED: xclip is missing (tools/deps.sh installs it)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build_dir" --prefix "$work/prefix" >/dev/null
for f in bin/nullmate share/applications/io.github.nullmate.Nullmate.desktop share/icons/hicolor/32x32/apps/nullmate.png; do
  [ -e "$work/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done

export HOME=$work XDG_CONFIG_HOME=$work/config
unset QT_QPA_PLATFORM
cd "$work"
xvfb-run -a -s "-screen 0 1024x768x24" \
  bash "$here/desktop_session.sh" "$work/prefix/bin/nullmate" "$mode" "$work"

if [ "$mode" = play ]; then
  cp "$work/before.png" "$work/after.png" "$build_dir/" 2>/dev/null || true
  read -r left top < "$work/origin"
  source "$here/boardpixels.sh"
  fail=0
  [ "$(square_colours "$work/before.png" 4 6)" -gt 1 ] || { echo "no pawn at the start"; fail=1; }
  [ "$(square_colours "$work/before.png" 4 5)" -eq 1 ] || { echo "square ahead not empty"; fail=1; }
  [ "$(square_colours "$work/after.png" 4 6)" -eq 1 ] || { echo "the pawn did not leave its square"; fail=1; }
  [ "$(square_colours "$work/after.png" 4 5)" -gt 1 ] || { echo "the pawn did not arrive"; fail=1; }
  [ "$(board_pixels "$work/before.png" '#0000FF')" -eq 0 ] || { echo "blue before any move"; fail=1; }
  [ "$(board_pixels "$work/after.png" '#0000FF')" -gt 0 ] || { echo "the computer's reply is not framed in blue"; fail=1; }
  exit $fail
fi
if [ "$mode" = clipboard ]; then
  cp "$work/copied.pgn" "$build_dir/" 2>/dev/null || true
  fail=0
  grep -q '^\[Variant "Nullmate King must die"\]$' "$work/copied.pgn" || { echo "no variant tag"; fail=1; }
  grep -q '^\[White "Player"\]$' "$work/copied.pgn" || { echo "no White tag"; fail=1; }
  grep -Eq '^1\. e4 [a-hKQRBNx1-8=]+ \*$' "$work/copied.pgn" || { echo "no 1. e4 and its reply"; fail=1; }
  [ $fail -eq 0 ] || cat "$work/copied.pgn"
  exit $fail
fi
