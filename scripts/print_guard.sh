#!/usr/bin/env bash
# Runs the command given as on a desktop with a printer: the machine's own print server up
# (started when it is not running) and a cups-pdf queue of this run's own as its default
# printer. Fails when the command fails, and when any job reached that queue: nothing the
# command runs may print on a printer it did not make. Then removes the queue, gives the
# server its default printer back, and stops the server when it started it.
# Usage: scripts/print_guard.sh COMMAND [ARGUMENT...]
set -euo pipefail
cd "$(dirname "$0")/.."
queue="orvalen-guard-$$"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
say() { echo "print guard: $*"; }
fail() {
  echo "print guard: $*" >&2
  exit 1
}

scripts/setup.sh cups-client printer-driver-cups-pdf
ppd="$(ls /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd /usr/share/ppd/cups-pdf/*.ppd 2>/dev/null | head -n 1)"
[ -n "$ppd" ] || fail "printer-driver-cups-pdf installed no PPD"
running() { lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; }

server=""
previous=""
marker="$(mktemp)"
cleanup() {
  if running; then
    $SUDO lpadmin -x "$queue" 2>/dev/null || true
    if [ -n "$previous" ]; then $SUDO lpadmin -d "$previous" || true; fi
  fi
  if [ -n "$server" ]; then
    $SUDO kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -f "$marker"
}
trap cleanup EXIT

if ! running; then
  say "starting the print server"
  $SUDO cupsd -f &
  server=$!
  for _ in $(seq 1 100); do
    running && break
    sleep 0.1
  done
  running || fail "the print server did not start"
fi
previous="$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')"
$SUDO lpadmin -p "$queue" -v cups-pdf:/ -P "$ppd" -E 2>/dev/null
$SUDO lpadmin -d "$queue"
[ "$(lpstat -d | sed -n 's/^system default destination: //p')" = "$queue" ] ||
  fail "could not make $queue the default printer"
say "$queue (cups-pdf) is the default printer"

# cups-pdf writes each job to a folder of the user's that its configuration names.
out="$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)"
out="${out:-\${HOME\}/PDF}"
out="${out//\$\{HOME\}/$(getent passwd "$(id -un)" | cut -d: -f6)}"
anonymous="/var/spool/cups-pdf/ANONYMOUS"

status=0
"$@" || status=$?

jobs="$(lpstat -W all -o "$queue" 2>/dev/null || true)"
written="$($SUDO find "$out" "$anonymous" -type f -newer "$marker" 2>/dev/null || true)"
if [ -n "$jobs" ] || [ -n "$written" ]; then
  echo "$jobs" >&2
  echo "$written" >&2
  fail "jobs reached the default printer $queue"
fi
[ "$status" -eq 0 ] || fail "$* failed"
say "no job reached $queue"
