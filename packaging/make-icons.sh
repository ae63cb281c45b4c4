#!/usr/bin/env bash
# Renders the icon's PNG sizes from icons/curve.svg into icons/<N>x<N>.png.
# The PNGs are committed; run this after editing the SVG.  rsvg-convert
# (Debian package librsvg2-bin) writes no time stamps, so the same SVG gives
# the same bytes.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/icons"
command -v rsvg-convert > /dev/null || { echo "rsvg-convert missing: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio curve.svg -o "${size}x${size}.png"
done
