#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every include in src/ runs downwards through the layers:
#   core -> settings -> toolkit -> windows -> handlers/window_behaviour -> handlers/commands
#   -> handlers/profiles -> app, and cli on core alone;
# and that core, settings and cli include no Qt header. Prints each violation as
# "file:line: folder may not include target" and exits 1 when there is one.
# Usage: check-layers.sh [SOURCE_ROOT]   (default: the src folder beside this script)
set -euo pipefail
src="${1:-$(cd "$(dirname "$0")/.." && pwd)/src}"

# The folders each layer may include, itself included.
allowed_for() {
  case "$1" in
    core/*) echo "core" ;;
    settings/*) echo "core settings" ;;
    toolkit/*) echo "core settings toolkit" ;;
    windows/*) echo "core settings toolkit windows" ;;
    handlers/window_behaviour/*) echo "core settings toolkit windows handlers/window_behaviour" ;;
    handlers/commands/*) echo "core settings toolkit windows handlers/window_behaviour handlers/commands" ;;
    handlers/profiles/*)
      echo "core settings toolkit windows handlers/window_behaviour handlers/commands handlers/profiles" ;;
    app/*) echo "core settings toolkit windows handlers/window_behaviour handlers/commands handlers/profiles app" ;;
    cli/*) echo "core cli" ;;
    *) echo "" ;;
  esac
}

# The layer folder an include path names: "handlers/commands/x.h" -> "handlers/commands".
layer_of() {
  case "$1" in
    handlers/*) echo "$1" | cut -d/ -f1-2 ;;
    *) echo "${1%%/*}" ;;
  esac
}

failures=0
while IFS= read -r file; do
  rel="${file#"$src"/}"
  allowed="$(allowed_for "$rel")"
  if [ -z "$allowed" ]; then
    echo "$rel: in no layer (add its folder to scripts/check-layers.sh)"
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r line target; do
    layer="$(layer_of "$target")"
    if [[ " $allowed " != *" $layer "* ]]; then
      echo "$rel:$line: ${rel%%/*} may not include $target"
      failures=$((failures + 1))
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | sed -E 's/^([0-9]+):.*"([^"]+)".*/\1:\2/')
  case "$rel" in
    core/* | settings/* | cli/*)
      while IFS=: read -r line _; do
        echo "$rel:$line: ${rel%%/*} may not include Qt"
        failures=$((failures + 1))
      done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" || true)
      ;;
  esac
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)

if [ "$failures" -gt 0 ]; then
  echo "$failures include(s) against the layers"
  exit 1
fi
echo "every include runs downwards"
