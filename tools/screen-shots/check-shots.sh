#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The screenshot tool's smoke run: at 800 x 600 every picture it lists is
# written and holds more than a blank screen would compress to.
#   check-shots.sh PATH-TO-tidereach-shots
shots="$1"
out=$(mktemp -d) || exit 1
trap 'rm -rf "$out"' EXIT
"$shots" --size 800x600 --out "$out" >/dev/null || exit 1
names=$("$shots" --list) || exit 1
test -n "$names" || { echo "no shots listed"; exit 1; }
for name in $names; do
  size=$(stat -c %s "$out/$name" 2>/dev/null) || { echo "$name: missing"; exit 1; }
  test "$size" -gt 1024 || { echo "$name: only $size bytes"; exit 1; }
done
echo "$(echo "$names" | wc -l) shots written"
