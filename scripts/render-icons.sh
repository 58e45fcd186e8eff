#!/usr/bin/env bash
# Renders the PNG icons under src/app/icons from the SVG drawings, once, when
# a drawing changes; the PNGs are committed, so the build needs no SVG
# renderer. The smallest sizes come from a drawing of their own on the 16 px
# grid, which stays crisp where the big drawing's detail would blur.
# Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../src/app"
command -v rsvg-convert >/dev/null || { echo "needs rsvg-convert: sudo apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
  drawing=heatboard.svg
  [ "$size" -le 24 ] && drawing=heatboard-16.svg
  rsvg-convert -w "$size" -h "$size" "$drawing" -o "icons/heatboard-$size.png"
done
