#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The installation, end to end: `cmake --install` into a scratch prefix puts
# every file where the build's GNUInstallDirs layout says, the desktop entry
# and the AppStream file pass their validators, the manual names every option
# the program offers, the program, the manual and the AppStream file carry the
# build's version, and the installed program, run from a prefix nobody may
# write, finds its data and writes its film into the player's data folder and
# nothing into the prefix.
# Usage: check-install.sh CMAKE BUILD-FOLDER VERSION BINDIR DATADIR DATAROOTDIR MANDIR DOCDIR
# (the folders relative to the prefix; DATADIR the game's own, .../tidereach)
set -u
cmake=$1
build=$2
version=$3
bin=$4
data=$5
share=$6
man=$7
doc=$8
id=io.github.tidereach.Tidereach

scratch=$(mktemp -d "${TMPDIR:-/tmp}/tidereach-install.XXXXXX") || exit 1
prefix=$scratch/prefix
pid=
cleanup() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null
  chmod -R u+w "$scratch" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log"
  echo "FAIL: cmake --install $build"
  exit 1
fi

for file in $bin/tidereach $data/kestra.pal $data/kestra.spr $data/drunken-sailor.mid $data/spanish-ladies.mid \
  $data/blow-the-man-down.mid $data/my-bonnie.mid $share/applications/$id.desktop $share/metainfo/$id.metainfo.xml \
  $man/man6/tidereach.6 $share/icons/hicolor/scalable/apps/$id.svg $doc/COPYING; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/$bin/tidereach" ] || fail "$bin/tidereach is not executable"
grep -q "GNU GENERAL PUBLIC LICENSE" "$prefix/$doc/COPYING" || fail "$doc/COPYING is not the licence"

# Each PNG icon is a PNG of its folder's size: width and height are the
# big-endian words at bytes 16 and 20.
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/$share/icons/hicolor/${size}x${size}/apps/$id.png
  if [ ! -s "$icon" ]; then
    fail "the ${size}x${size} icon was not installed"
    continue
  fi
  shape=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$icon is not a PNG"
  [ "$shape" = "${size}x${size}" ] || fail "$icon is $shape"
done
grep -q '<svg' "$prefix/$share/icons/hicolor/scalable/apps/$id.svg" || fail "the scalable icon is not an SVG"

for tool in desktop-file-validate appstreamcli; do
  command -v $tool >/dev/null || fail "$tool is missing: run 'bash scripts/run-tests' as root, or install desktop-file-utils and appstream"
done
desktop=$prefix/$share/applications/$id.desktop
metainfo=$prefix/$share/metainfo/$id.metainfo.xml
manual=$prefix/$man/man6/tidereach.6
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refused the AppStream file"
grep -q "^Icon=$id\$" "$desktop" || fail "the desktop entry names another icon"
# The window's class is the desktop id, so that a dock matches the two.
grep -q "^StartupWMClass=$id\$" "$desktop" || fail "the desktop entry expects another window class"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream file launches another desktop entry"

# The version is the build's everywhere, and --version tells the licence.
"$prefix/$bin/tidereach" --version >"$scratch/version" 2>&1 || fail "tidereach --version failed"
head -n 1 "$scratch/version" | grep -q "^Tidereach $version (commit " || fail "--version names another version"
grep -qx "License GPL-3.0-or-later <https://gnu.org/licenses/gpl.html>" "$scratch/version" ||
  fail "--version does not tell the licence"
grep -q "^\\.TH TIDEREACH 6 [0-9-]* \"Tidereach $version\"" "$manual" || fail "the manual's heading names another version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream file's release is not $version"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" || fail "the AppStream file's licence"

# Every option of the program's own --help is in the manual (as roff writes
# it, \-\-name), so the two cannot drift apart.
options=$("$prefix/$bin/tidereach" --help | grep -o -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || fail "tidereach --help lists no options"
for option in $options; do
  grep -qF -- "\\-\\-${option#--}" "$manual" || fail "the manual does not describe $option"
done

# The installed program on a prefix nobody may write (root still could: the
# game must leave it alone by itself), started from elsewhere.
chmod -R a-w "$prefix"
listing() { (cd "$prefix" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
mkdir -p "$scratch/home" "$scratch/config" "$scratch/data"
(
  cd "$scratch/home" &&
    exec env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
      XDG_DATA_HOME="$scratch/data" "$prefix/$bin/tidereach" >"$scratch/run.log" 2>&1
) &
pid=$!
sleep 3 # on the title
if kill -TERM "$pid" 2>/dev/null; then
  wait "$pid"
  status=$?
  [ "$status" -eq 0 ] || fail "the installed program ended with status $status after SIGTERM"
else
  wait "$pid"
  status=$?
  # A copy of the game already running on this machine ends a new one at once.
  [ "$status" -eq 0 ] && busy=" (is another copy of the game running?)" || busy=
  fail "the installed program ended by itself, status $status, before SIGTERM$busy"
fi
pid=
[ -s "$scratch/run.log" ] && sed 's/^/tidereach: /' "$scratch/run.log"
[ -s "$scratch/data/tidereach/kestra.flm" ] ||
  fail "no film in \$XDG_DATA_HOME/tidereach/"
[ "$(listing)" = "$before" ] || {
  fail "the installed program changed the prefix:"
  echo "$before" >"$scratch/before"
  listing | diff "$scratch/before" - | sed 's/^/  /'
}

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the installation failed"
  exit 1
fi
echo "the installation is complete and the installed game writes only into the player's folders"
