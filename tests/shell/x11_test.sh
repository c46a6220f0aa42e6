#!/usr/bin/env bash
# The tests of x11_tests on a virtual X display at a display scale of 1.5, where a pixel of the
# screen is two thirds of a pixel of the board.
#   x11_test.sh X11_TESTS_EXECUTABLE [GTEST ARGUMENTS...]
set -euo pipefail
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is missing (tools/deps.sh installs xvfb and xdotool)"
    exit 77
  fi
done
exec env QT_SCALE_FACTOR=1.5 xvfb-run -a -s "-screen 0 1024x768x24" "$@"
