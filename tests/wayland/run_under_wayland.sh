#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a native Wayland client of a private Weston (1280 x 1024, its desktop shell),
# nested in a private X server so that real input reaches it: the tests click through the X
# server (VARIMONDE_NESTING_DISPLAY, which the client itself is not given as DISPLAY) and read
# where Weston put each window from its scene graph (weston-debug). A protocol error ends a Qt
# client with status 1, so the command fails whenever the compositor had to drop it.
#   run_under_wayland.sh COMMAND [ARGUMENTS...]
set -euo pipefail

for tool in weston weston-debug Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/install-deps.sh --desktop-tests" >&2; exit 1; }
done

scratch="$(mktemp -d)"
cleanup() {
  [ -n "${compositor_pid:-}" ] && kill "$compositor_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
x_pid=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
nesting_display=":$(head -n1 "$scratch/display")"

export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
socket="varimonde-test-$$"
# --debug opens the scene graph to weston-debug; the compositor is private to this run. The CPU
# renderer is named one way before Weston 12 (Debian 12) and another after it (Debian 13).
renderer=--use-pixman
weston --help 2>&1 | grep -q -- '--renderer' && renderer=--renderer=pixman
DISPLAY="$nesting_display" weston --backend=x11-backend.so "$renderer" --width=1280 --height=1024 \
  --socket="$socket" --idle-time=0 --debug --log="$scratch/weston.log" >/dev/null 2>&1 &
compositor_pid=$!
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start:" >&2; cat "$scratch/weston.log" >&2; exit 1; }

# Nothing of the client may reach an X server instead: the test is of the Wayland platform alone.
unset DISPLAY
export WAYLAND_DISPLAY="$socket" VARIMONDE_NESTING_DISPLAY="$nesting_display"
"$@"
