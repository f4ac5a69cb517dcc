#!/bin/sh
# Makes docs/window.png: starts tagcarry-gui on a virtual X display (Xvfb, with openbox for
# the window frame) in a copy of examples/, so that its default folders are the sample mod,
# presses "Run!!!" and photographs the window (the options as they start, "Отчёт" enabled by
# the run's report, the statistics line under "Finish!").
# Needs: xvfb xauth openbox xdotool x11-apps x11-utils netpbm. Usage: docs/window-screenshot.sh GUI_BINARY
set -eu

ROOT=$(cd "$(dirname "$0")/.." && pwd)
GUI=$(realpath "$1")
WORK=/tmp/tagcarry-example
rm -rf "$WORK"
mkdir -p "$WORK"
cp -R "$ROOT/examples/Новая версия мода" "$ROOT/examples/Старая версия мода" "$WORK/"
WM=
APP=

# A display of its own: Xvfb picks a free number and tells it on file descriptor 3.
Xvfb -displayfd 3 -screen 0 840x460x24 -nolisten tcp 3>"$WORK/display" &
XVFB=$!
trap 'kill $APP $WM $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT
for _ in 1 2 3 4 5 6 7 8 9 10; do
  [ -s "$WORK/display" ] && break
  sleep 1
done
export DISPLAY=":$(cat "$WORK/display")"
openbox &
WM=$!
sleep 1
# Settings and cache of its own: what the user's window remembers (folders, options) would
# change the picture, and the run's report stays out of the user's cache.
(cd "$WORK" && XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" exec "$GUI") &
APP=$!
sleep 2

WINDOW=$(xdotool search --sync --name 'Добавление старых русских тегов' | head -n 1)
# "Run!!!" stands at (682, 181) in the window's client area, 75 x 25.
xdotool mousemove --window "$WINDOW" 719 193 click 1
sleep 2
# Photograph the frame openbox put around the window, so that the caption shows too.
FRAME=$(xwininfo -children -id "$WINDOW" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
xwd -silent -id "$FRAME" | xwdtopnm 2>/dev/null | pnmtopng >"$ROOT/docs/window.png"
echo "docs/window.png written"
