#!/usr/bin/env bash
# Installs the Debian packages that the builds and the tests need; does nothing when all are there.
set -euo pipefail

packages=(
  cmake ninja-build g++ python3
  clang-14 libclang-rt-14-dev  # libFuzzer and the sanitizer runtimes of the fuzz build
  googletest                   # sources in /usr/src/googletest, built by each configuration
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
  wine wine64
  fonts-wine  # Tahoma and Marlett: dialog text and the caption buttons
  # Loaded by Wine's X11 driver at run time; Wine only recommends them.
  libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1 libxfixes3
  xvfb xauth xdotool imagemagick  # a display (xauth: for xvfb-run), real X input, screenshots
  nsis zip  # the release's Windows installer and portable zip (CPack runs makensis and zip)
)

# dpkg-query fails for a package it has never heard of: that one is missing too.
installed=" $( (dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null || true) |
  awk '$NF == "installed" { printf "%s ", $1 }')"
missing=()
for package in "${packages[@]}"; do
  if [[ "$installed" != *" $package "* ]]; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
