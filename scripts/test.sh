#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds, and runs every test: once in a normal build and once
# under AddressSanitizer and UBSan. The GUI tests use Qt's offscreen platform, the desktop
# tests a private X server with a window manager (tests/desktop/run_under_window_manager.sh).
#   scripts/test.sh [--skip-sanitizer] [--skip-fuzz]
# The two options leave out the sanitizer build and the fuzzing, which check our own code the same
# way on every release; scripts/test-on-debian.sh uses them on a second release.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sanitizer=true
fuzz=true
for option in "$@"; do
  case "$option" in
    --skip-sanitizer) sanitizer=false ;;
    --skip-fuzz) fuzz=false ;;
    *) echo "usage: scripts/test.sh [--skip-sanitizer] [--skip-fuzz]" >&2; exit 2 ;;
  esac
done

# Every source file names its licence at its top (after the #! line of a script).
unlicensed="$(cd "$root" && find CMakeLists.txt src tests bench fuzz scripts -type f \( -name '*.cpp' -o -name '*.h' \
  -o -name '*.sh' -o -name '*.py' -o -name CMakeLists.txt -o -name '*.cmake' \) | sort | while read -r file; do
    head -n 2 "$file" | grep -Eq '^(//|#) SPDX-License-Identifier: GPL-3.0-or-later$' || echo "$file"
  done)"
[ -z "$unlicensed" ] || { printf 'no SPDX-License-Identifier line at the top:\n%s\n' "$unlicensed"; exit 1; }

"$root/scripts/install-deps.sh" --desktop-tests

export QT_QPA_PLATFORM=offscreen
BUILD_TYPE=Release "$root/scripts/build.sh" "$root/build-test"
ctest --test-dir "$root/build-test" --output-on-failure

if $sanitizer; then
  BUILD_TYPE=Debug "$root/scripts/build.sh" "$root/build-sanitize" -DVARIMONDE_SANITIZE=ON -DVARIMONDE_BUILD_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure
fi

# The Debian package as Debian checks it: no finding at all, of any level (its metainfo is held to the
# same by the install test above).
"$root/scripts/package.sh" >/dev/null
lintian --pedantic --fail-on error,warning,info,pedantic "$root"/build-package/varimonde_*.deb

# The fuzz targets, briefly, from their seed corpus (scripts/fuzz.sh runs them for longer).
if $fuzz; then "$root/scripts/fuzz.sh" 20; fi
