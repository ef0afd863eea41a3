#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as a native Wayland client of a private, headless Weston (1280 x 1024, its desktop
# shell), and stops the compositor after it. A protocol error ends a Qt client with status 1, so the
# command fails whenever the compositor had to drop it.
#   run_under_wayland.sh COMMAND [ARGUMENTS...]
set -euo pipefail

command -v weston >/dev/null || { echo "missing weston: run scripts/install-deps.sh --desktop-tests" >&2; exit 1; }

scratch="$(mktemp -d)"
cleanup() {
  [ -n "${compositor_pid:-}" ] && kill "$compositor_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME" && chmod 700 "$XDG_RUNTIME_DIR"
socket="varimonde-test-$$"
weston --backend=headless-backend.so --socket="$socket" --width=1280 --height=1024 --idle-time=0 \
  --log="$scratch/weston.log" >/dev/null 2>&1 &
compositor_pid=$!
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start:" >&2; cat "$scratch/weston.log" >&2; exit 1; }

# Nothing may reach an X server instead: the test is of the Wayland platform alone.
unset DISPLAY
export WAYLAND_DISPLAY="$socket"
"$@"
