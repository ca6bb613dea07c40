#!/usr/bin/env bash
# Runs README commands unchanged and as root in a fresh minimal Debian 13 (trixie) root: the
# committed HEAD of this checkout is cloned into it, /proc, /sys and /dev are bound for the
# run and unbound after, and the root is removed.
#   test (the default)  `./scripts/test.sh` and `./scripts/package_check.sh`, in a root with
#                       what scripts/setup.sh installs for testing and packing; prints the
#                       suite's closing lines
#   run                 scripts/run_check.sh: `./scripts/run.sh`, in a root where nothing is
#                       installed beyond the minimal system
#   package             `./scripts/package.sh`, in such a root too: what it installs must be
#                       enough to build and pack the Debian package
# Fails when a command fails.
#
# The root comes from Debian's archive as the machine's apt reaches it. The minimal root,
# and one with what scripts/setup.sh installs, are kept in /var/cache/orvalen-debian13 (or
# $ORVALEN_DEBIAN13_CACHE) and every run works on a fresh copy of one; each is made again
# when the archive changes or after a week, the second also when scripts/setup.sh changes.
# Usage: scripts/debian13.sh [test|run|package]   (as root, or through sudo)
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
suite=trixie
cache="${ORVALEN_DEBIAN13_CACHE:-/var/cache/orvalen-debian13}"
max_age_days=7
mode="${1:-test}"

say() { echo "debian13: $*"; }
fail() {
  echo "debian13: $*" >&2
  exit 1
}

self="${BASH_SOURCE[0]}"
if [ "$(id -u)" -ne 0 ]; then exec sudo --preserve-env=ORVALEN_DEBIAN13_CACHE bash "$self" "$@"; fi
# Every mount lives in a mount namespace of this run's own: whatever happens to the run,
# none of them outlives it, and none is seen elsewhere.
if [ -z "${ORVALEN_DEBIAN13_NS:-}" ]; then
  exec env ORVALEN_DEBIAN13_NS=1 unshare --mount --propagation private -- bash "$self" "$@"
fi

case "$mode" in
  test | run | package) ;;
  *) fail "usage: scripts/debian13.sh [test|run|package]" ;;
esac
head="$(git -C "$repo" rev-parse --verify HEAD)"
command -v debootstrap >/dev/null || "$repo/scripts/setup.sh" debootstrap

# The archive and its security archive, as the machine's apt has them.
repos() { apt-get indextargets --format '$(LABEL) $(REPO_URI)' 'Created-By: Packages' | sort -u; }
[ -n "$(repos)" ] || apt-get update -qq
archive="$(repos | awk '$1 == "Debian" { print $2; exit }')"
security="$(repos | awk '$1 == "Debian-Security" { print $2; exit }')"
[ -n "$archive" ] || fail "the machine's apt uses no Debian archive"

# A fresh root's processes, mounts and files go with it. Processes are found by their root
# directory and ended by their id.
roots=()
cleanup() {
  local r p
  for r in "${roots[@]}"; do
    for p in /proc/[0-9]*; do
      [ "$(readlink "$p/root" 2>/dev/null)" = "$r" ] && kill -KILL "${p#/proc/}" 2>/dev/null
    done
    unbind "$r"
    if findmnt --list --noheadings --output TARGET | grep -q "^$r/"; then
      echo "debian13: $r is still mounted on; left in place" >&2
    else
      rm -rf --one-file-system "$r"
    fi
  done
}
trap cleanup EXIT

bind() {
  local r="$1"
  mount -t proc proc "$r/proc"
  mount --bind /sys "$r/sys"
  mount --bind /dev "$r/dev"
  mount --bind /dev/pts "$r/dev/pts"
  # A shared memory folder of the root's own.
  mount -t tmpfs -o mode=1777,nosuid,nodev shm "$r/dev/shm"
}
unbind() {
  local r="$1" m
  for m in dev/shm dev/pts dev sys proc; do
    if mountpoint -q "$r/$m"; then umount "$r/$m" || umount --lazy "$r/$m"; fi
  done
}

# Runs a command as root in root `$1`, in the environment of a fresh login without a
# locale.
in_root() {
  local r="$1"
  shift
  env -i HOME=/root TERM=dumb PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    chroot "$r" "$@"
}

# The cached roots, each made anew when it is older than a week: `bare-KEY`, a minimal
# trixie, and `root-KEY`, a copy of it with what scripts/setup.sh installs for testing and
# packing. A key covers what the root is made from; a new root replaces those of its kind.
stamp="$suite $archive $security"
digest() { sha256sum | cut -c1-16; }
bare="$cache/bare-$(digest <<<"$stamp")"
mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

# Makes the cached root $1, unless it is there and fresh, with the command that follows run
# on a new folder.
cached() {
  local path="$1" new kind
  shift
  kind="$(basename "$path")"
  kind="${kind%-*}"
  if [ -d "$path" ] && [ -n "$(find "$path" -maxdepth 0 -mtime +"$max_age_days")" ]; then
    say "the cached $kind root is older than $max_age_days days"
    rm -rf --one-file-system "$path"
  fi
  [ ! -d "$path" ] || return 0
  new="$(mktemp -d "$cache/new.XXXXXX")"
  roots+=("$new")
  chmod 755 "$new"
  "$@" "$new"
  rm -f "$new/etc/machine-id"
  find "$cache" -mindepth 1 -maxdepth 1 -name "$kind-*" -exec rm -rf --one-file-system {} +
  mv "$new" "$path"
  roots=()
  say "cached the root as $path"
}

bootstrap() {
  local new="$1"
  say "making a $suite root from $archive"
  debootstrap --variant=minbase "$suite" "$new" "$archive" >"$new.log" 2>&1 ||
    {
      tail -n 20 "$new.log" >&2
      rm -f "$new.log"
      fail "debootstrap failed"
    }
  rm -f "$new.log"
  {
    echo "deb $archive $suite main"
    echo "deb $archive $suite-updates main"
    if [ -n "$security" ]; then echo "deb $security $suite-security main"; fi
  } >"$new/etc/apt/sources.list"
  cp /etc/resolv.conf "$new/etc/resolv.conf"
  # No service a package installs starts in the root (the print server among them).
  printf '#!/bin/sh\nexit 101\n' >"$new/usr/sbin/policy-rc.d"
  chmod 755 "$new/usr/sbin/policy-rc.d"
}

prepare() {
  local new="$1"
  say "installing what scripts/setup.sh installs for testing and packing"
  cp -a "$bare/." "$new/"
  cp "$repo/scripts/setup.sh" "$new/tmp/setup.sh"
  bind "$new"
  in_root "$new" /tmp/setup.sh test package
  in_root "$new" apt-get clean
  unbind "$new"
  rm -f "$new/tmp/setup.sh"
}

cached "$bare" bootstrap
base="$bare"
if [ "$mode" = test ]; then
  ready="$cache/root-$( (
    cat "$repo/scripts/setup.sh"
    echo "$stamp $(stat -c %Y "$bare")"
  ) | digest)"
  cached "$ready" prepare
  base="$ready"
fi

# This run's root: a copy of the cached one, with the checkout cloned in.
root="$(mktemp -d "$cache/run.XXXXXX")"
roots+=("$root")
cp -a "$base/." "$root/"
flock --unlock 9
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A machine of its own, as D-Bus knows it.
tr -d '-' </proc/sys/kernel/random/uuid >"$root/etc/machine-id"
checkout="$root/root/orvalen"
git clone --quiet --no-checkout --no-hardlinks "$repo" "$checkout"
git -C "$checkout" fetch --quiet "$repo" "$head"
git -C "$checkout" checkout --quiet --detach "$head"
say "testing $(git -C "$checkout" log -1 --format='%h %s') on $(cat "$root/etc/debian_version")"

bind "$root"
if [ "$mode" = run ]; then
  in_root "$root" /root/orvalen/scripts/run_check.sh ||
    fail "./scripts/run.sh set up or built more than it should on Debian $suite, or did not start Orvalen"
  say "passed"
  exit 0
fi
if [ "$mode" = package ]; then
  in_root "$root" bash -c 'cd /root/orvalen && ./scripts/package.sh &&
    dpkg-deb --field "$(ls build/orvalen_*.deb)" Package Version Depends' ||
    fail "./scripts/package.sh did not set up, build and pack Orvalen on Debian $suite"
  say "passed"
  exit 0
fi
log="$root/run.log"
status=0
in_root "$root" bash -c 'cd /root/orvalen && ./scripts/test.sh && ./scripts/package_check.sh' 2>&1 |
  tee "$log" || status=$?

say "the suite's closing lines:"
sed -n -e '/% tests passed/,/^Total Test time/p' -e '/^The following tests FAILED:/,/^Errors while running CTest/p' "$log"
grep '^package check: passed$' "$log" || true
[ "$status" -eq 0 ] || fail "./scripts/test.sh or ./scripts/package_check.sh failed on Debian $suite"
say "passed"
