#!/usr/bin/env bash
# The release command: builds Tevalo, Pellara and tevalo-record for Windows in release mode and
# makes, in one folder (default: dist), the NSIS installer Tevalo-and-Pellara-<version>-win64.exe and the
# portable Tevalo-and-Pellara-<version>-win64.zip, each with a .sha256 file. The version is Tevalo's, as given
# to add_program in CMakeLists.txt.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(realpath -m "${1:-$root/dist}")"
build="$root/build/release"
cd "$root"

bash scripts/deps.sh
cmake --preset win -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" --target Tevalo Pellara tevalo-record
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"  # CPack's staging area
echo "Release packages in $out:"
ls -l "$out"
