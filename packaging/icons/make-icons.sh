#!/usr/bin/env bash
# Remakes the game's icon files from its one drawing, minefield.svg: the PNG sizes that desktop
# menus and software centres look for, laid out as the icon theme is
# (hicolor/<size>/apps/minefield.png), and the Windows icon with the sizes Explorer and the
# Start menu show, every PNG made as small as it goes without changing a pixel: the page's tab
# downloads one as the game starts. Needs librsvg2-bin, optipng and icoutils.
set -euo pipefail
cd "$(dirname "$0")"
sizes=(16 24 32 48 64 128 192 256 512)
for size in "${sizes[@]}"; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" minefield.svg -o "hicolor/${size}x${size}/apps/minefield.png"
  optipng -quiet -o7 -strip all "hicolor/${size}x${size}/apps/minefield.png"
done
# Windows takes up to 256 pixels. From 48 pixels up each size is kept as PNG inside the icon
# (Windows reads them since Vista): as bitmaps they would be most of the game's .exe.
icotool -c -o minefield.ico hicolor/{16x16,24x24,32x32}/apps/minefield.png \
  -r hicolor/48x48/apps/minefield.png -r hicolor/64x64/apps/minefield.png \
  -r hicolor/128x128/apps/minefield.png -r hicolor/256x256/apps/minefield.png
