#!/usr/bin/env bash
# Builds every configuration and runs every test tier: native, sanitize (ASan + UBSan), fuzz (a
# bounded libFuzzer run) and win (GoogleTest and the end-to-end tests, under Wine on a private
# Xvfb display). Goes on after a failure, exits non-zero if anything failed and ends with one line
# over all tiers: "N passed, N failed", where a failed configure or build counts as one failure.
# Everything runs with a home folder of its own inside the build folder (Wine links a prefix's
# Documents to $HOME, and tools keep caches there); the last check is that the user's home folder
# is as it was before the run.
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
source scripts/xvfb.sh
build_root="${TEVALO_BUILD_ROOT:-build}"
user_home="$HOME"
mkdir -p "$build_root/home"
export HOME="$(cd "$build_root/home" && pwd)"
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME
export WINEPREFIX="${WINEPREFIX:-$HOME/.wine-tevalo-tests}"  # the one cmake/wine-run.sh uses
passed=0
failed=0

# Runs the command with a private display, then ends the test prefix's Wine server before the
# display goes: the server lingers after the last test on purpose.
with_private_display() {
  start_private_xvfb || return 1
  "$@"
  local status=$?
  wineserver -k 2>/dev/null
  stop_private_xvfb
  return "$status"
}

# Adds ctest's counts from its log; a ctest that failed without counting a failed test (no tests,
# a crash) adds one failure.
count_results() {
  local log=$1 status=$2 summary total=0 failures=0
  summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1)"
  if [ -n "$summary" ]; then
    failures="$(sed -E 's/.* ([0-9]+) tests? failed out of.*/\1/' <<<"$summary")"
    total="$(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$summary")"
  fi
  passed=$((passed + total - failures))
  if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    failures=1
  fi
  failed=$((failed + failures))
}

# run_tier PRESET [WRAPPER...]: configure, build and test one preset; the wrapper runs ctest.
run_tier() {
  local preset=$1 started=$SECONDS
  shift
  local dir="$build_root/$preset"
  echo "=== $preset: configure and build in $dir"
  if ! cmake --preset "$preset" -B "$dir" || ! cmake --build "$dir"; then
    echo "=== $preset: configure or build FAILED"
    failed=$((failed + 1))
    return
  fi
  echo "=== $preset: test"
  "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error -j 2 --timeout 600 2>&1 | tee "$dir/ctest.log"
  count_results "$dir/ctest.log" "${PIPESTATUS[0]}"
  echo "=== $preset: done in $((SECONDS - started)) s"
}

# Every entry below the folder with its type, size and modification time; a source tree kept in
# the home folder is left out, as the run builds into it.
home_listing() {
  find "$1" -xdev -path "$root" -prune -o -printf '%y %s %T@ %P\n' 2>/dev/null | sort
}

# One check: the user's home folder holds what it held before the run, unchanged.
check_home_unchanged() {
  local after changes
  after="$(home_listing "$user_home")"
  changes="$(diff <(printf '%s\n' "$home_before") <(printf '%s\n' "$after"))"
  if [ -z "$changes" ]; then
    echo "=== home folder $user_home: unchanged"
    passed=$((passed + 1))
  else
    echo "=== home folder $user_home: CHANGED by the run"
    printf '%s\n' "$changes" | head -n 40
    failed=$((failed + 1))
  fi
}

trap 'wineserver -k 2>/dev/null; stop_private_xvfb' EXIT
home_before="$(home_listing "$user_home")"

if ! bash scripts/deps.sh; then
  echo "=== installing the packages FAILED"
  failed=$((failed + 1))
fi
run_tier native
run_tier sanitize
if [ -f fuzz/CMakeLists.txt ]; then
  run_tier fuzz
else
  echo "=== fuzz: skipped, fuzz/CMakeLists.txt does not exist yet"
fi
run_tier win with_private_display
check_home_unchanged

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
