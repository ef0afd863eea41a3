#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Varimonde need, on Debian 12 or 13.
# Only what is missing is installed, so this is quick on a prepared machine.
#   scripts/install-deps.sh [--desktop-tests]
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
offered() { [ -n "$(apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: //p' | grep -v '(none)')" ]; }

# A fresh system has no package lists at all; a name can only be looked up once they are there.
lists_read=false
read_lists() {
  $lists_read && return 0
  $sudo apt-get update
  lists_read=true
}
ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1 || read_lists

# clang's sanitizer and fuzzer runtime: Debian 13 and current Debian 12 offer it under the unversioned
# name of the default clang; an older Debian 12 only under clang 14's versioned one.
clang_runtime() {
  local name=libclang-rt-dev
  if installed "$name" || offered "$name"; then echo "$name"; return; fi
  read_lists >&2
  if offered "$name"; then echo "$name"; return; fi
  local release
  release="$(. /etc/os-release && echo "${VERSION_ID:-}")"
  case "$release" in
    12) echo libclang-rt-14-dev ;;
    *) echo "no package of clang's runtime found for Debian '${release:-unknown}'" >&2; exit 1 ;;
  esac
}

clang_rt="$(clang_runtime)"
packages=(
  g++ cmake make pkgconf
  qt6-base-dev libxcb1-dev qt6-translations-l10n libicu-dev libboost-regex-dev libsimdjson-dev nlohmann-json3-dev libdtl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev
  clang "$clang_rt"
  desktop-file-utils appstream dpkg-dev lintian man-db
  fonts-wqy-microhei
)
# The window tests on a real X server with a window manager, and as a native Wayland client of Weston.
[ "${1:-}" = "--desktop-tests" ] && packages+=(xvfb xauth openbox xdotool x11-utils imagemagick weston qt6-wayland)

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $lists_read && exit 1
  read_lists
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
