#!/usr/bin/env bash
# Runs a Windows program under Wine for CTest: a private prefix in a scratch folder, no debug
# chatter, and one wine server kept alive across runs so that each test does not pay for a cold
# start.
set -euo pipefail

export WINEPREFIX="${TYPESDLL_WINEPREFIX:-${TMPDIR:-/tmp}/typesdll-wine-$(id -u)}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES=winemenubuilder.exe=d
# Under LANG=C Wine cannot create files with non-ASCII names.
export LANG=C.UTF-8
export LC_ALL=C.UTF-8

loader=/usr/lib/wine/wine64

# The first run creates the prefix; later runs wait on the lock until it is ready. The server is
# started under the same lock, so that two programs starting at once never race to start it; it
# must not inherit the lock, or it would hold it for as long as it lives.
mkdir -p "$WINEPREFIX"
(
  flock 9
  if [[ ! -f "$WINEPREFIX/.typesdll-ready" ]]; then
    "$loader" cmd /c exit >/dev/null 2>&1 9>&- || true
    wineserver -w 9>&- || true
    touch "$WINEPREFIX/.typesdll-ready"
  fi
  wineserver -p >/dev/null 2>&1 9>&- || true
) 9>"$WINEPREFIX.lock"

# The first program a new server runs also starts Wine's own services, which inherit that program's
# standard output and error and outlive it. Were those CTest's pipes, CTest would wait for them to
# close until its time-out; so the program writes into files, which are copied out once it ends.
output=$(mktemp "${TMPDIR:-/tmp}/typesdll-wine-out.XXXXXX")
errors=$(mktemp "${TMPDIR:-/tmp}/typesdll-wine-err.XXXXXX")
trap 'rm -f "$output" "$errors"' EXIT
status=0
"$loader" "$@" >"$output" 2>"$errors" || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"
