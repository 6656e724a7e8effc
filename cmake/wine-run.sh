#!/bin/sh
# Runs one cross-built test program under Wine. The Wine server and its services are started
# detached from our output, so ctest does not wait for them after each test. Windows open on
# the prefix's virtual desktop, on $DISPLAY.
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tevalo-tests}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d}"
here="$(dirname "$0")"
mkdir -p "$WINEPREFIX"
( flock 9
  "$here/wine-prefix.sh" 1280x1024 private </dev/null >/dev/null 2>&1 9>&-
  if wineserver -p30 </dev/null >/dev/null 2>&1 9>&-; then
    wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX/.wine-run.lock"
exec wine "$@"
