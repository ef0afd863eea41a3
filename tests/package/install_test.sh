#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root (DESTDIR) and checks that the files are where a
# desktop looks for them, that the desktop entry and the AppStream data validate, and that
# the installed programs tell the project's version.
#   install_test.sh BUILD_DIR VERSION
set -euo pipefail
build="$1"
version="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
id=org.varimonde.varimonde
for file in bin/varimonde bin/varimonde-cli \
            share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
            share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
            share/icons/hicolor/128x128/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
            share/man/man1/varimonde.1.gz share/man/man1/varimonde-cli.1.gz \
            share/doc/varimonde/copyright share/doc/varimonde/changelog.gz; do
  [ -f "$root/usr/$file" ] || { echo "missing: /usr/$file"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
# No finding at all, of any level: software centres show what a validator only hints at.
findings="$(appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$id.metainfo.xml" | grep -E '^[EWIP]: ' || true)"
[ -z "$findings" ] || { echo "$findings"; exit 1; }
[ "$("$root/usr/bin/varimonde-cli" --version)" = "varimonde-cli $version" ] || { echo "varimonde-cli --version"; exit 1; }
[ "$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/varimonde" --version 2>/dev/null)" = "varimonde $version" ] ||
  { echo "varimonde --version"; exit 1; }
# Both manual pages format without a complaint from man.
for page in varimonde varimonde-cli; do
  complaints="$(man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$complaints" ] || { echo "$page.1: $complaints"; exit 1; }
done
echo "installed files are in place"
