#!/usr/bin/env bash
# The desktop files as the desktop's own tools see them: metadata_test.sh CHECK SOURCE_DIR BUILD_DIR
#   metainfo  appstreamcli accepts the metainfo (offline)
#   entry     desktop-file-validate accepts the desktop entry
#   manpages  groff formats both pages without a warning; the engine's page covers every command
#   icon      the scalable icon renders to exactly the PNG of each size
#   install   cmake --install puts all of it where the desktop looks, as appstreamcli checks it
set -euo pipefail
check=$1
src=$2
build=$3
id=io.github.nullmate.Nullmate

need() {
  if ! command -v "$1" >/dev/null; then
    echo "SKIPPED: $1 is missing (tools/deps.sh installs it)"
    exit 77
  fi
}

case "$check" in
metainfo)
  need appstreamcli
  appstreamcli validate --no-net "$src/res/$id.metainfo.xml"
  ;;
entry)
  need desktop-file-validate
  # It prints its complaints and still exits 0 for some of them.
  out=$(desktop-file-validate "$src/res/$id.desktop" 2>&1) || { echo "$out"; exit 1; }
  [ -z "$out" ] || { echo "$out"; exit 1; }
  ;;
manpages)
  need groff
  fail=0
  for page in "$src/doc/nullmate.6" "$src/doc/nullmate-engine.6"; do
    out=$(groff -man -Tutf8 -ww -z "$page" 2>&1)
    [ -z "$out" ] || { echo "$page: $out"; fail=1; }
  done
  # Each command of the tool's help, e.g. "  perft BOARD ...", is a tagged paragraph of its page.
  for command in $("$build/tools/engine/nullmate-engine" --help | sed -n 's/^  \([a-z][a-z]*\) .*/\1/p'); do
    grep -Eq "^\.B[IR]? $command( |$)" "$src/doc/nullmate-engine.6" ||
      { echo "nullmate-engine.6 does not describe the command $command"; fail=1; }
  done
  exit $fail
  ;;
icon)
  need rsvg-convert
  need compare
  fail=0
  for png in "$src"/res/icons/*x*/nullmate.png; do
    size=$(basename "$(dirname "$png")")
    differ=$(rsvg-convert -w "${size%x*}" -h "${size#*x}" "$src/res/icons/scalable/nullmate.svg" |
      compare -metric AE png:- "$png" null: 2>&1) || true
    [ "$differ" = 0 ] || { echo "$size: $differ pixels differ from the SVG"; fail=1; }
  done
  exit $fail
  ;;
install)
  prefix=$(mktemp -d)
  trap 'rm -rf "$prefix"' EXIT
  cmake --install "$build" --prefix "$prefix" >/dev/null
  fail=0
  for f in bin/nullmate bin/nullmate-engine \
           share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
           share/icons/hicolor/scalable/apps/nullmate.svg share/icons/hicolor/48x48/apps/nullmate.png \
           share/man/man6/nullmate.6.gz share/man/man6/nullmate-engine.6.gz; do
    [ -f "$prefix/$f" ] || { echo "not installed: $f"; fail=1; }
  done
  # The metainfo's launchable is an installed entry, and its icon is there.
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net "$prefix" || fail=1
  fi
  exit $fail
  ;;
*)
  echo "unknown check $check"
  exit 2
  ;;
esac
