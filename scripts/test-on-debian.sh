#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the test command (or another command) on another Debian release: in a fresh minimal root made
# with mmdebstrap, holding a copy of this work tree, with /proc, /dev and a private /tmp mounted. The
# root starts with nothing of the project's, so the run also proves that the set-up script installs
# all that the release needs. Everything is unmounted and removed again on every way out.
#   scripts/test-on-debian.sh RELEASE [COMMAND ...]
# RELEASE is a Debian suite (trixie, bookworm, ...). The default command is the test command without
# the sanitizer build and the fuzzing, which test our code rather than the release:
#   scripts/test.sh --skip-sanitizer --skip-fuzz
# Needs root (through sudo when not root). VARIMONDE_DEBIAN_MIRROR overrides the mirror;
# VARIMONDE_KEEP_ROOT=1 keeps the root (its folder is printed) for a look afterwards.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
release="${1:?usage: scripts/test-on-debian.sh RELEASE [COMMAND ...]}"
shift
[ $# -gt 0 ] || set -- scripts/test.sh --skip-sanitizer --skip-fuzz

if [ "$(id -u)" -ne 0 ]; then
  exec sudo --preserve-env=VARIMONDE_DEBIAN_MIRROR,VARIMONDE_KEEP_ROOT,CI "$0" "$release" "$@"
fi
command -v mmdebstrap >/dev/null || {
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap >/dev/null ||
    { apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends mmdebstrap >/dev/null; }
}

work="$(mktemp -d "${TMPDIR:-/var/tmp}/varimonde-$release-XXXXXX")"
system="$work/root"
mounted=()

# Processes left inside the root (an X server of a test that was cut short) would keep its mounts
# busy: they are ended first.
end_processes_inside() {
  local link pid
  for link in /proc/[0-9]*/root; do
    [ "$(readlink "$link" 2>/dev/null)" = "$system" ] || continue
    pid="${link#/proc/}"
    kill -KILL "${pid%/root}" 2>/dev/null || true
  done
}
clean_up() {
  local status=$?
  trap - EXIT INT TERM
  end_processes_inside
  local index
  for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
    umount -R "${mounted[index]}" 2>/dev/null || umount -R -l "${mounted[index]}" || true
  done
  if [ "${VARIMONDE_KEEP_ROOT:-0}" = 1 ]; then
    echo "the root is kept in $system"
  else
    # Only when nothing is mounted inside any more: a removal through a live /dev mount would reach the host's.
    if ! grep -q " $work/" /proc/mounts; then rm -rf --one-file-system "$work"; fi
  fi
  exit "$status"
}
trap clean_up EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_inside() {
  local target="$system$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
}

echo "== a fresh Debian $release root in $system"
mmdebstrap --quiet --variant=minbase "$release" "$system" ${VARIMONDE_DEBIAN_MIRROR:+"$VARIMONDE_DEBIAN_MIRROR"}

# The work tree as it is, committed or not, without what git ignores (build folders).
mkdir -p "$system/src/varimonde"
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$root" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$root" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$system/src/varimonde"
else
  (cd "$root" && tar --exclude='./build*' -cf - .) | tar -xf - -C "$system/src/varimonde"
fi

mount_inside /proc -t proc proc
mount_inside /dev --rbind /dev
mount --make-rslave "$system/dev"
mount_inside /tmp -t tmpfs -o mode=1777 tmpfs

echo "== in Debian $release: $*"
started=$SECONDS
status=0
chroot "$system" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 TERM="${TERM:-dumb}" CI="${CI:-}" /bin/bash -c 'cd /src/varimonde && exec "$@"' bash "$@" || status=$?
echo "== Debian $release: exit status $status after $((SECONDS - started)) s"
exit "$status"
