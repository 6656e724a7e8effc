#!/bin/sh
# Prepares $WINEPREFIX for the programs, creating it on first use:
# - its default desktop becomes a virtual desktop of the given size (1280x1024 if none is given),
#   so every program of the prefix shares one desktop window and closing a window costs no wait
#   for a window manager. This takes effect when the prefix's Wine server next starts, so the
#   server is ended after the change.
# - with "private" as second argument (the test prefixes), the user's shell folders (Documents,
#   Desktop, ...) become folders of the prefix: Wine links them to $HOME, so the records that tests
#   save would land in the home folder, shared by every prefix. Each keeps a file, as Wine links an
#   empty folder again when it updates the prefix.
# - it reports Windows 10, the version the programs' users run, unless $TEVALO_WINE_VERSION names
#   another (win7 for the Windows 7 path).
# - Wine's own fonts (Tahoma for dialogs, Marlett for the caption buttons) go into the prefix's
#   font folder, the only place where this Wine looks for them.
size="${1:-1280x1024}"
stamp="$WINEPREFIX/.virtual-desktop"
if [ "$(cat "$stamp" 2>/dev/null)" != "$size" ]; then
  wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f &&
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$size" /f || exit 1
  wineserver -k
  wineserver -w
  echo "$size" >"$stamp"
fi
version="${TEVALO_WINE_VERSION:-win10}"
if [ "$(cat "$WINEPREFIX/.windows-version" 2>/dev/null)" != "$version" ]; then
  wine reg add 'HKCU\Software\Wine' /v Version /d "$version" /f || exit 1
  echo "$version" >"$WINEPREFIX/.windows-version"
fi
fonts="$WINEPREFIX/drive_c/windows/Fonts"
for font in /usr/share/wine/fonts/*.ttf; do
  if [ -e "$font" ] && [ ! -e "$fonts/${font##*/}" ]; then
    ln -s "$font" "$fonts/"
  fi
done
if [ "${2:-}" = private ]; then
  for folder in "$WINEPREFIX/drive_c/users/$(id -un)"/*; do
    if [ -L "$folder" ]; then
      rm "$folder" && mkdir "$folder"
    fi
    if [ -d "$folder" ] && [ ! -e "$folder/.private" ]; then
      echo "A folder of this test prefix, not linked to the home folder." >"$folder/.private"
    fi
  done
fi
