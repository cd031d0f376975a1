#!/usr/bin/env bash
# The game's and the editor's windows each carry a class and a title of their own, and each
# desktop entry's StartupWMClass names its program's class exactly, so a dock groups them as two
# programs. Runs each program in a virtual X server and reads its window's class and title the
# way a window manager does (xwininfo, xprop). Needs xvfb-run and x11-utils (scripts/setup).
set -euo pipefail

bin=${1:?usage: window_identity_test.sh BIN_FOLDER PACKAGING_FOLDER}
packaging=${2:?usage: window_identity_test.sh BIN_FOLDER PACKAGING_FOLDER}
for tool in xvfb-run xwininfo xprop; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
unset SDL_VIDEODRIVER SDL_VIDEO_X11_WMCLASS SDL_VIDEO_WAYLAND_WMCLASS

# Prints the class and the title of the first top-level window the program opens.
window_of() {
  local program=$1
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    "$1" --prefs "$2/prefs-$(basename "$1")" >"$2/$(basename "$1").log" 2>&1 &
    pid=$!
    id=""
    for _ in $(seq 1 200); do
      id=$(xwininfo -root -children 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \".*\": (.*$/\1/p" | head -1)
      [ -n "$id" ] && break
      sleep 0.1
    done
    if [ -n "$id" ]; then
      xprop -id "$id" WM_CLASS _NET_WM_NAME
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  ' window_of "$program" "$work"
}

failed=0
check() {
  local program=$1 desktop=$2 title=$3
  local wanted
  wanted=$(sed -n 's/^StartupWMClass=//p' "$packaging/$desktop")
  local seen
  # A virtual X server that did not come up (a busy machine running many tests at once) shows no
  # window at all: that is tried again, up to three times, a wrong class or title is not.
  for _ in 1 2 3; do
    seen=$(window_of "$bin/$program")
    printf '%s\n' "$seen" | grep -q '^WM_CLASS' && break
  done
  local class name
  class=$(printf '%s\n' "$seen" | sed -n 's/^WM_CLASS(STRING) = "\([^"]*\)", "\([^"]*\)"$/\2/p')
  name=$(printf '%s\n' "$seen" | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p')
  if [ -z "$wanted" ]; then
    echo "FAIL: $desktop has no StartupWMClass"; failed=1
  elif [ "$class" != "$wanted" ]; then
    echo "FAIL: $program's window class is \"$class\", $desktop says \"$wanted\""
    printf '%s\n' "$seen"; cat "$work/$program.log" 2>/dev/null | tail -5; failed=1
  fi
  if [ "$name" != "$title" ]; then
    echo "FAIL: $program's window title is \"$name\", not \"$title\""; failed=1
  fi
  [ "$failed" -eq 0 ] && echo "ok: $program: class \"$class\", title \"$name\""
  printf '%s\n' "$class" >>"$work/classes"
}

check tumbrix com.marrowfen.tumbrix.desktop "Tumbrix"
check tumbrix-editor com.marrowfen.tumbrix-editor.desktop "Tumbrix Level Editor"
if [ "$(sort -u "$work/classes" | wc -l)" -ne 2 ]; then
  echo "FAIL: the game and the editor share a window class"; failed=1
fi
exit "$failed"
