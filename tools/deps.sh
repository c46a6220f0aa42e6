#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the game need. The last line:
# the validators of the desktop files and the manual pages, and the SVG renderer the icon check
# compares with the PNGs.
set -euo pipefail
packages=(g++ make cmake qt6-base-dev qt6-svg-dev qt6-translations-l10n libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth x11-apps xdotool xclip imagemagick fonts-dejavu-core time
          clang libclang-rt-14-dev dpkg-dev
          appstream desktop-file-utils groff-base librsvg2-bin)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
