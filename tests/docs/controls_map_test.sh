#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Holds docs/controls.md to the code: every control of MainWindow appears once; its placing
# file places it; it is marked hidden exactly when that file hides it; and its handling file
# exists and names it.
# Usage: controls_map_test.sh [REPOSITORY_ROOT]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
map="$root/docs/controls.md"
header="$root/src/windows/main_window.h"
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# The design names: members of MainWindow that point to a control and carry a Chinese name.
mapfile -t controls < <(grep -oP '^\s+\w+\* \K[^\s;]*\p{Han}[^\s;]*(?=;)' "$header" | sort)
[ "${#controls[@]}" -gt 0 ] || fail "no control found in $header"

# The table's rows: | control | kind | purpose | shown | placed in | handled in |
declare -A seen
while IFS='|' read -r _ control _ _ shown placed handled _; do
  control="$(echo "$control" | xargs)"
  shown="$(echo "$shown" | xargs)"
  placed="$(echo "$placed" | xargs)"
  handled="$(echo "$handled" | xargs)"
  [ -n "${seen[$control]:-}" ] && fail "$control is listed twice"
  seen[$control]=1
  if ! grep -qE "^\s+\w+\* $control;" "$header"; then
    fail "$control is no control of MainWindow"
    continue
  fi
  placing="$root/src/$placed"
  if [ ! -f "$placing" ] || ! grep -qE "^\s+$control =( place|$)" "$placing"; then
    fail "$control is not placed in $placed"
  elif grep -qE "^\s+$control->hide\(\);" "$placing"; then
    [ "$shown" = hidden ] || fail "$control is hidden in $placed but listed as '$shown'"
  else
    [ "$shown" = yes ] || fail "$control shows but is listed as '$shown'"
  fi
  if [ "$handled" != "—" ]; then
    [ -f "$root/src/$handled" ] || fail "$control: $handled does not exist"
    [ -f "$root/src/$handled" ] && ! grep -qE "$control([^0-9]|$)" "$root/src/$handled" &&
      fail "$control is not named in $handled"
  fi
done < <(grep -P '^\| [^\s|]*\p{Han}' "$map")

for control in "${controls[@]}"; do
  [ -n "${seen[$control]:-}" ] || fail "$control is missing from docs/controls.md"
done

[ "$failed" -eq 0 ] && echo "docs/controls.md matches the ${#controls[@]} controls"
exit "$failed"
