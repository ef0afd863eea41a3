#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png, the picture at the top of the README: the window comparing two real
# (anonymised) Cookie headers from tests/data/, on a private X server with a window manager, so that
# the picture can be made again after a change to the window.
#   scripts/make-screenshot.sh
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

if [ "${1:-}" != "--inside" ]; then
  "$root/scripts/install-deps.sh" --desktop-tests
  BUILD_TYPE=Release "$root/scripts/build.sh" "$root/build-package" -DCMAKE_INSTALL_PREFIX=/usr \
    -DVARIMONDE_BUILD_TESTS=OFF -DVARIMONDE_BUILD_BENCH=OFF >/dev/null
  exec "$root/tests/desktop/run_under_window_manager.sh" "$0" --inside
fi

# From here on: on the private display, with a configuration folder of its own (a fresh settings file).
scratch="$(mktemp -d)"
trap 'kill "${app_pid:-}" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# The Cookie header of one site, from the JSON file of anonymised headers.
header() {
  grep -F "\"$1\": " "$root/tests/data/real-cookie-headers.json" |
    sed -e 's/^ *"[^"]*": "//' -e 's/",\{0,1\} *$//' -e 's/\\"/"/g'
}
header www.google.com >"$scratch/1.txt"
header youtube.com >"$scratch/2.txt"

"$root/build-package/src/varimonde" "$scratch/1.txt" "$scratch/2.txt" >"$scratch/app.log" 2>&1 &
app_pid=$!
window="$(xdotool search --sync --onlyvisible --name '^Varimonde' | head -n1)"
sleep 1

# Clicks at places of the window's client area (its design size is 822 x 581).
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.5
}
click 143 497   # 分析Cookies: compare the two sides
click 330 462   # the first name whose values differ: its report
xdotool mousemove --window "$window" 800 560
sleep 1

# The window with its frame, as it stands on a desktop.
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
info="$(xwininfo -id "$window")"
x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
width="$(sed -n 's/.*Width: *//p' <<<"$info")"
height="$(sed -n 's/.*Height: *//p' <<<"$info")"
mkdir -p "$root/docs"
import -window root -crop "$((width + left + right))x$((height + top + bottom))+$((x - left))+$((y - top))" \
  +repage -strip "$root/docs/screenshot.png"
echo "$root/docs/screenshot.png"
