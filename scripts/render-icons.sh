#!/bin/sh
# Renders the PNG sizes of the program's icons from their drawings in resources/icons/*.svg, at the
# sizes of the desktop's icon theme. The PNGs are committed; run this after changing a drawing
# (needs rsvg-convert, Debian package librsvg2-bin).
set -eu
cd "$(dirname "$0")/../resources/icons"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$size"
  for name in plandor plandor-document; do
    rsvg-convert -w "$size" -h "$size" -o "$size/$name.png" "$name.svg"
  done
done
