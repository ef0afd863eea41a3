#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Varimonde and makes its Debian package in build-package/.
# Install it with: sudo apt install ./build-package/varimonde_*.deb
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
BUILD_TYPE=Release "$root/scripts/build.sh" "$root/build-package" -DCMAKE_INSTALL_PREFIX=/usr \
  -DVARIMONDE_BUILD_TESTS=OFF -DVARIMONDE_BUILD_BENCH=OFF
rm -f "$root"/build-package/varimonde_*.deb
(cd "$root/build-package" && cpack -G DEB >/dev/null)
ls "$root"/build-package/varimonde_*.deb
