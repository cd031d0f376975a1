#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks it as a player's machine would see it:
# every program, data folder, desktop entry, icon, metainfo file and manual page is in place, the
# desktop entries and the metainfo validate, the installed game runs from another folder with no
# options, and with its data folder gone it says where it looked and exits 1.
# Usage: installed_tree_test.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/tumbrix-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
fail() { echo "installed tree: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tumbrix bin/tumbrix-editor bin/tumbrix-levels \
         share/tumbrix/Resources/Localization.json share/tumbrix/Resources/main.json \
         share/tumbrix/Resources/1-Easy/EasyBoard-0000.json \
         share/tumbrix/Generated/Sounds/roll.wav share/tumbrix/Generated/Music/music1.ogg \
         share/tumbrix/Generated/Fonts/text-en.ttf share/tumbrix/Generated/Fonts/text-zh-tw.otf \
         share/tumbrix/Generated/Fonts/text-zh-cn.otf \
         share/tumbrix/Generated/Sprites/boot-logo.png share/tumbrix/Generated/Textures/water-colour1.png \
         share/tumbrix/Generated/Atlas/sprites.atlas share/tumbrix/Generated/Atlas/atlas-0.png \
         share/applications/com.marrowfen.tumbrix.desktop \
         share/applications/com.marrowfen.tumbrix-editor.desktop \
         share/metainfo/com.marrowfen.tumbrix.metainfo.xml \
         share/man/man6/tumbrix.6 share/man/man6/tumbrix-editor.6 share/man/man6/tumbrix-levels.6; do
  [ -s "$prefix/$f" ] || fail "missing $f"
done
for size in 16 24 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/com.marrowfen.tumbrix.png"
  [ -s "$icon" ] || fail "missing the ${size}x${size} icon"
  # PNG width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "the ${size}x${size} icon is ${w}x${h}"
done
[ -z "$(find "$prefix/share/tumbrix" -type l)" ] || fail "links in the installed data (the build tree's links must be copied)"
# The game takes the sprite atlas only while no picture it was packed from is newer than its index
# (otherwise it packs at start): the install must keep the build's times.
atlas="$prefix/share/tumbrix/Generated/Atlas/sprites.atlas"
newer="$(find "$prefix/share/tumbrix/Generated/Sprites" -type f -newer "$atlas")"
[ -z "$newer" ] || fail "pictures newer than the installed atlas index: $newer"
while read -r kind _ _ file; do
  [ "$kind" = page ] || continue
  [ -s "$prefix/share/tumbrix/Generated/Atlas/$file" ] || fail "the atlas index names a missing page $file"
done < "$atlas"

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "a desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/com.marrowfen.tumbrix.metainfo.xml" >/dev/null ||
  fail "the metainfo file does not validate"
grep -q '^\.TH TUMBRIX ' "$prefix/share/man/man6/tumbrix.6" || fail "tumbrix.6 is not a manual page"
# The manual pages are written by hand: every option a program's --help names (and, for
# tumbrix-levels, each command's --help) must be described in its page.
for program in tumbrix tumbrix-editor tumbrix-levels; do
  help="$("$prefix/bin/$program" --help)"
  if [ "$program" = tumbrix-levels ]; then
    for command in $(sed -n '/^commands:/,/^$/s/^  \([a-z-]*\) .*/\1/p' <<<"$help"); do
      help+=$'\n'"$("$prefix/bin/$program" "$command" --help)"
    done
  fi
  page="$(sed 's/\\-/-/g' "$prefix/share/man/man6/$program.6")"
  for option in $(grep -oE -- '--[a-z][a-z0-9-]*' <<<"$help" | sort -u); do
    grep -qE -- "(^|[^a-z-])$option([^a-z0-9-]|\$)" <<<"$page" ||
      fail "the manual page $program.6 does not describe $option, which $program --help names"
  done
done

# The installed programs from another folder, with nothing in the environment pointing at data.
cd "$work"
run() { env -u XDG_DATA_DIRS HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$@"; }
run "$prefix/bin/tumbrix" --headless --frames 200 >/dev/null 2>"$work/run.err" || {
  cat "$work/run.err" >&2; fail "the installed game did not run"; }
run "$prefix/bin/tumbrix-levels" check --require-optimal "$prefix/share/tumbrix/Resources" >/dev/null ||
  fail "the installed levels do not check"

# With the installed data moved away nothing is found. The system's data folders are pointed at
# an empty one: on a machine where the game's package is installed, /usr/share/tumbrix would
# otherwise be found and run.
mv "$prefix/share/tumbrix/Resources" "$work/moved"
mkdir -p "$work/system-data"
status=0
run env XDG_DATA_DIRS="$work/system-data" "$prefix/bin/tumbrix" --headless --frames 10 >/dev/null \
  2>"$work/missing.err" || status=$?
[ "$status" = 1 ] || fail "with no data folder the game exited with $status, not 1"
[ "$(wc -l < "$work/missing.err")" = 1 ] || { cat "$work/missing.err" >&2; fail "more than one line for no data folder"; }
for place in "$prefix/bin/Resources" "$prefix/share/tumbrix/Resources" "$work/home/data/tumbrix/Resources" \
             "$work/system-data/tumbrix/Resources"; do
  grep -qF "$place" "$work/missing.err" || fail "the missing-data line does not name $place"
done
echo "installed tree: complete"
