#!/usr/bin/env bash
# Installs on Debian 12 or 13 what each purpose named needs, and any further packages named.
# Purposes:
#   run      building and running Orvalen
#   test     that, and building and running every test, benchmark and fuzz target
#   package  that of run, and packing the Debian package
# Installs each package with what it depends on and nothing it only recommends: the lists
# name all that is needed. Safe to run again.
# Usage: scripts/setup.sh [run|test|package]... [PACKAGE...]
set -euo pipefail

# The compiler and build tools (dpkg-buildflags gives an optimised build Debian's hardening
# flags), Qt with its charts, SQLite, the print system's and X's client libraries, and the
# fonts the program sets its windows and reports in. Then what the program loads as it runs
# beyond the libraries it links: Qt's Wayland platform plugin (the X11 one is part of Qt's
# GUI library), the cursor library the X11 one opens, Qt's SVG image and icon plugins (the
# desktop's icon theme), and the accessibility bus that Qt's screen reader bridge (also in
# its GUI library) talks to, with the D-Bus daemon that runs it.
run=(
  cmake ninja-build g++ dpkg-dev
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libgl-dev
  libsqlite3-dev libcups2-dev libxcb1-dev libx11-dev
  fonts-dejavu-core fonts-dejavu-extra fonts-liberation
  qt6-wayland libxcursor1 at-spi2-core dbus-daemon
)
# Names that differ between the releases. Debian 12 packs the CMake files of Qt's OpenGL
# modules, which Qt Charts' ask for, apart from qt6-base-dev, and Qt's SVG plugins with its
# SVG library.
if [ "$(. /etc/os-release && echo "${VERSION_ID:-}")" = 12 ]; then
  run+=(libqt6opengl6-dev libqt6svg6)
else
  run+=(qt6-svg-plugins)
fi
# Clang with its runtime libraries (libFuzzer), GoogleTest and Google Benchmark; the German
# locale's files; poppler-utils, which reads printed reports back; the desktop tests' X
# server, window managers and XTest, libatspi, which reads the application over the
# accessibility bus, and the session management libraries of their own session manager; a
# print server of the tests' own.
test=(
  clang libclang-rt-dev pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  locales poppler-utils
  xvfb openbox icewm libxtst-dev libatspi2.0-dev libsm-dev libice-dev
  cups-daemon
)
# CPack's DEB generator finds the programs and libraries to pack with file.
package=(file)

if [ $# -eq 0 ]; then
  echo "usage: scripts/setup.sh [run|test|package]... [PACKAGE...]" >&2
  exit 2
fi
packages=()
german=""
for arg in "$@"; do
  case "$arg" in
    run) packages+=("${run[@]}") ;;
    test)
      packages+=("${run[@]}" "${test[@]}")
      german=1
      ;;
    package) packages+=("${run[@]}" "${package[@]}") ;;
    *) packages+=("$arg") ;;
  esac
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in $(printf '%s\n' "${packages[@]}" | awk '!seen[$0]++'); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

# A German locale, under which the number conversions are tested too.
if [ -n "$german" ] && ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf8$'; then
  $SUDO sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi
