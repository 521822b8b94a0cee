#!/usr/bin/env sh
# Runs the test program $1 as an ordinary user when the tests run as root, who may write
# anywhere and so never meets a folder without the right to write. The program is copied
# where that user can reach it; as anyone else, there is nothing to add.
set -eu
[ "$(id -u)" = 0 ] || exit 0
place=$(mktemp -d)
trap 'rm -rf "$place"' EXIT
cp "$1" "$place/"
chmod 755 "$place" "$place/$(basename "$1")"
cd "$place"
# Leaks are the root run's to find; the suppressions it reads may lie where nobody can read.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset LSAN_OPTIONS
setpriv --reuid=nobody --regid=nogroup --clear-groups "$place/$(basename "$1")"
