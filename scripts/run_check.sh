#!/usr/bin/env bash
# Runs `./scripts/run.sh` as a user starts Orvalen for the first time, headless, in a fresh
# clone (no build/ yet), waits until the program runs with its working copy and lock beside
# the template in build/, and stops it. Fails unless it got that far, when run.sh installed
# any of the tests' tools (clang, GoogleTest, Google Benchmark, Xvfb, the window managers),
# added a locale, or built anything but the application and its template, and when it left
# out what the program loads as it runs (the Wayland and SVG plugins, the cursor library,
# the accessibility bus).
# scripts/debian13.sh runs it as root in a minimal Debian 13 root.
# Usage: scripts/run_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
# How long setting up and building may take before the program runs, in seconds.
limit=3600

say() { echo "run check: $*"; }
fail() {
  echo "run check: $*" >&2
  exit 1
}

[ ! -e "$dir" ] || fail "$dir/ exists already: run the check in a fresh clone"

installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort; }
locales() {
  locale -a 2>/dev/null | LC_ALL=C sort
  echo "locale.gen:"
  grep -v '^[[:space:]]*\(#\|$\)' /etc/locale.gen 2>/dev/null || true
}
logs="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill -- "-$pid" 2>/dev/null || true; fi
  rm -rf "$logs"
}
trap cleanup EXIT
installed >"$logs/packages.before"
locales >"$logs/locales.before"

# run.sh ends by becoming the program: the process started here is Orvalen once it runs. It
# leads a process group of its own, which a check that stops early ends whole.
QT_QPA_PLATFORM=offscreen setsid ./scripts/run.sh &
pid=$!
start=$SECONDS
until [ -f "$dir/VORNTMP.mdb" ] && [ -f "$dir/VORNTMP.mdb.lock" ]; do
  kill -0 "$pid" 2>/dev/null || {
    wait "$pid" || true
    pid=""
    fail "./scripts/run.sh ended before Orvalen ran"
  }
  [ $((SECONDS - start)) -lt "$limit" ] || fail "Orvalen did not run within $limit s"
  sleep 1
done
say "Orvalen runs after $((SECONDS - start)) s"
sleep 2
kill -0 "$pid" 2>/dev/null || fail "Orvalen ended by itself"
[ "$(readlink "/proc/$pid/exe")" = "$PWD/$dir/orvalen" ] || fail "the process run.sh left is not $dir/orvalen"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""

bad=0
installed >"$logs/packages.after"
added="$(LC_ALL=C comm -13 "$logs/packages.before" "$logs/packages.after")"
say "run.sh installed $(grep -c . <<<"$added") packages${added:+:}"
[ -z "$added" ] || paste -sd' ' <<<"$added" | fold -s -w 100
for p in xvfb openbox icewm clang libgtest-dev libgmock-dev libbenchmark-dev; do
  if grep -qx "$p" <<<"$added"; then
    echo "run check: run.sh installed $p" >&2
    bad=1
  fi
done
locales >"$logs/locales.after"
diff "$logs/locales.before" "$logs/locales.after" >&2 || {
  echo "run check: the locales changed" >&2
  bad=1
}
# Every program in the build folder, the compiler's probes left out.
built="$(find "$dir" -name CMakeFiles -prune -o -type f -perm /111 -printf '%P\n' | LC_ALL=C sort |
  paste -sd' ')"
say "$dir/ holds the programs $built"
[ "$built" = "orvalen orvalen_make_template" ] || {
  echo "run check: $dir/ holds more programs than the application and its template's tool" >&2
  bad=1
}
for d in tests bench; do
  [ ! -e "$dir/$d" ] || {
    echo "run check: $dir/$d/ was configured" >&2
    bad=1
  }
done
[ -f "$dir/VORN.mdb" ] || {
  echo "run check: no template $dir/VORN.mdb" >&2
  bad=1
}
# What the program loads as it runs, beyond the libraries it links: Qt's Wayland platform
# plugin, its SVG image and icon plugins, the cursor library Qt's X11 plugin opens, and the
# accessibility bus and the D-Bus daemon that runs it.
plugins="$(qmake6 -query QT_INSTALL_PLUGINS)"
for f in "$plugins/platforms/libqwayland-generic.so" "$plugins/imageformats/libqsvg.so" \
  "$plugins/iconengines/libqsvgicon.so" /usr/libexec/at-spi-bus-launcher; do
  [ -e "$f" ] || {
    echo "run check: run.sh did not install $f" >&2
    bad=1
  }
done
for lib in libXcursor.so.1; do
  ldconfig -p | grep -q "^[[:space:]]*$lib " || {
    echo "run check: run.sh did not install $lib" >&2
    bad=1
  }
done
command -v dbus-daemon >/dev/null || {
  echo "run check: run.sh did not install dbus-daemon" >&2
  bad=1
}
[ "$bad" -eq 0 ] || fail "run.sh set up or built more or less than building and running need"
say "passed"
