#!/usr/bin/env bash
# Prints the benchmarks' figures: the record file, the event list and editing natively, then
# playback under Wine, seen by a hook in a second process. Figures, not tests: nothing here fails a build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/xvfb.sh
build_root="${TEVALO_BUILD_ROOT:-build}"

bash scripts/deps.sh
cmake --preset bench -B "$build_root/bench" >/dev/null
cmake --build "$build_root/bench"
"$build_root/bench/bench/engine_bench"
echo
"$build_root/bench/bench/edit_bench"

cmake --preset win -B "$build_root/win" >/dev/null
cmake --build "$build_root/win" --target playback_bench hook_logger
# Moves are played as absolute mouse input from Windows 8 on; the prefix reports Windows 10
# (cmake/wine-prefix.sh), so the second process's hook sees them.
export WINEPREFIX="${TEVALO_BENCH_WINEPREFIX:-$HOME/.wine-tevalo-bench}" WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null; stop_private_xvfb' EXIT
start_private_xvfb
mkdir -p "$WINEPREFIX"
cmake/wine-prefix.sh 1280x1024 private >/dev/null 2>&1
echo
wine "$build_root/win/bench/playback/playback_bench.exe" | tr -d '\r'
