#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages that building, running and testing Varimonde need.
# Only what is missing is installed, so this is quick on a prepared machine.
set -euo pipefail

packages=(
  g++ cmake make pkgconf
  qt6-base-dev libxcb1-dev qt6-translations-l10n libicu-dev libboost-regex-dev libsimdjson-dev nlohmann-json3-dev libdtl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev lintian man-db
  fonts-wqy-microhei
)
# The window tests on a real X server with a window manager.
[ "${1:-}" = "--desktop-tests" ] && packages+=(xvfb xauth openbox xdotool x11-utils imagemagick)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}"
if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update
  $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
