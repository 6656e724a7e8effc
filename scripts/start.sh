#!/usr/bin/env bash
# Installs what is missing, builds the Windows programs and starts Tevalo under Wine in a virtual
# desktop: on $DISPLAY when there is one, otherwise on a private Xvfb display. Returns when
# Tevalo ends, after ending the Wine processes and the display it started.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/xvfb.sh
build_dir="${TEVALO_BUILD_ROOT:-build}/win"

bash scripts/deps.sh
cmake --preset win -B "$build_dir"
cmake --build "$build_dir"

export WINEPREFIX="$HOME/.local/share/tevalo-wine"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
end_started_processes() {
  wineserver -k 2>/dev/null || true
  stop_private_xvfb
}
trap end_started_processes EXIT
trap 'exit 130' INT TERM

if [ -z "${DISPLAY:-}" ]; then
  start_private_xvfb
  echo "No display: Tevalo runs on a private Xvfb display, $DISPLAY." \
    "See it with: DISPLAY=$DISPLAY import -window root screen.png"
fi
mkdir -p "$WINEPREFIX"
cmake/wine-prefix.sh >/dev/null 2>&1
wine "$build_dir/Tevalo.exe" &
tevalo=$!
echo "Tevalo runs as process $tevalo (Wine prefix $WINEPREFIX); it ends when its window is closed."
wait "$tevalo"
