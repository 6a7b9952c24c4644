#!/bin/sh
# Takes docs/screenshot.png of the real window: starts the built program on a private
# X display (Xvfb), plays a few moves against the computer with synthetic clicks, and
# grabs the window. Builds nothing itself.
#
#   tools/screenshot.sh <build folder> [output png]
#
# Needs Xvfb, xwininfo, ImageMagick's import and python3 (clicks through libXtst).
set -eu

build=${1:?usage: tools/screenshot.sh <build folder> [output png]}
repo=$(cd "$(dirname "$0")/.." && pwd)
out=${2:-$repo/docs/screenshot.png}
program=$build/ui/quorlan
[ -x "$program" ] || { echo "no program at $program" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

# A free display number.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
sleep 1

# Settings of our own: a short thinking time, so the moves come quickly.
mkdir -p "$work/config/quorlix2.2"
printf '[section]\nmaxSec=2\n' >"$work/config/quorlix2.2/quorlix2.2.conf"
XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
sleep 4

# The window sits at the top-left corner; the board view fills the left of the client
# area below the menu bar, and its grid follows from its width as the view computes it.
geometry=$(xwininfo -root -tree | grep '"Quorlan 2.22"' | head -n 1 | grep -o '[0-9]*x[0-9]*+[0-9-]*+[0-9-]*' | head -n 1)
[ -n "$geometry" ] || { echo "the window did not appear" >&2; cat "$work/program.log" >&2; exit 1; }

python3 - "$geometry" <<'PY'
import ctypes, re, sys, time
w, h, x0, y0 = map(int, re.match(r"(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", sys.argv[1]).groups())
menu = 22                                  # the menu bar's height in the program's font
ch = h - menu - 3
board = int(ch * 0.06493506493506493 * 15.25 + 7)
cell = (board - 10) * 2 / 31
ox, oy = cell * 16 / 15, cell * 17 / 30
x11 = ctypes.CDLL("libX11.so.6")
xtst = ctypes.CDLL("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
d = ctypes.c_void_p(x11.XOpenDisplay(None))
def click(px, py):
    sx = x0 + 3 + int(ox + px * cell)
    sy = y0 + menu + int(oy + py * cell)
    xtst.XTestFakeMotionEvent(d, -1, sx, sy, 0)
    xtst.XTestFakeButtonEvent(d, 1, 1, 0)
    xtst.XTestFakeButtonEvent(d, 1, 0, 0)
    x11.XFlush(d)
# White's replies to the computer's black; each is answered within the 2 s thinking time.
for point in [(8, 6), (6, 8), (9, 9)]:
    click(*point)
    time.sleep(5)
PY

sleep 1
mkdir -p "$(dirname "$out")"
size=${geometry%%+*}
import -window root -crop "$size+0+0" +repage "$out"
echo "wrote $out"
