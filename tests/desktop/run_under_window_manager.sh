#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server (Xvfb, 1280 x 1024, or the size in VARIMONDE_TEST_SCREEN)
# with a window manager (openbox), as on a user's desktop, and stops both after it:
#   [VARIMONDE_TEST_SCREEN=800x600] run_under_window_manager.sh COMMAND [ARGUMENTS...]
set -euo pipefail

for tool in Xvfb openbox xprop xwininfo xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh --desktop-tests" >&2; exit 1; }
done

scratch="$(mktemp -d)"
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 "${VARIMONDE_TEST_SCREEN:-1280x1024}x24" -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$scratch/display")"

# A configuration of its own, so that a user's openbox settings play no part.
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || { echo "openbox did not start" >&2; exit 1; }

"$@"
