#!/usr/bin/env bash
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
            share/man/man1/varimonde-cli.1; do
  [ -f "$root/usr/$file" ] || { echo "missing: /usr/$file"; exit 1; }
done
desktop-file-validate "$root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml"
[ "$("$root/usr/bin/varimonde-cli" --version)" = "varimonde-cli $version" ] || { echo "varimonde-cli --version"; exit 1; }
[ "$(QT_QPA_PLATFORM=offscreen "$root/usr/bin/varimonde" --version 2>/dev/null)" = "varimonde $version" ] ||
  { echo "varimonde --version"; exit 1; }
man -l "$root/usr/share/man/man1/varimonde-cli.1" >/dev/null 2>&1 || true
echo "installed files are in place"
