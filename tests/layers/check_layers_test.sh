#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layering check passes on the tree and catches an include planted against each rule:
# a window calling a handler, a handler folder reaching the one above it, Qt in the core and
# the command line reaching the window.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
check="$root/scripts/check-layers.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

"$check" "$root/src" >/dev/null || { echo "FAIL: the tree itself breaks the layers"; "$check" "$root/src"; exit 1; }

failed=0
plant() { # file, line to add, text the report must contain
  rm -rf "$scratch/src" && cp -r "$root/src" "$scratch/src"
  printf '%s\n' "$2" >>"$scratch/src/$1"
  if output="$("$check" "$scratch/src")"; then
    echo "FAIL: $1 with '$2' passed the check"
    failed=1
  elif [[ "$output" != *"$3"* ]]; then
    echo "FAIL: $1 with '$2' reported as: $output"
    failed=1
  fi
}
plant windows/main_window.cpp '#include "handlers/commands/parse_input_box.h"' \
  "windows/main_window.cpp:$(($(wc -l <"$root/src/windows/main_window.cpp") + 1)): windows may not include"
plant handlers/commands/list_menu.cpp '#include "handlers/profiles/profile_selection.h"' "may not include handlers/profiles"
plant handlers/window_behaviour/compact_mode.cpp '#  include "handlers/commands/side_rows.h"' "may not include handlers/commands"
plant core/items/parse_items.cpp '#include <QString>' "core may not include Qt"
plant settings/ini_file.cpp '#include "toolkit/edit_box.h"' "settings may not include toolkit"
plant cli/main.cpp '#include "windows/main_window.h"' "cli may not include windows"
plant toolkit/edit_box.cpp '#include "app/command_line.h"' "toolkit may not include app"

mkdir -p "$scratch/src/stray" && touch "$scratch/src/stray/orphan.cpp"
if "$check" "$scratch/src" >/dev/null; then
  echo "FAIL: a file in no layer passed the check"
  failed=1
fi
[ "$failed" -eq 0 ] && echo "the layering check catches every planted include"
exit "$failed"
