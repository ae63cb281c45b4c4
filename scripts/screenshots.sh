#!/usr/bin/env bash
# Regenerates docs/screens/: a PNG of every screen listed in the program's
# navigation table (shell/navigation.cpp), as it first opens, and a page
# showing them all.  On a virtual 1280 x 1024 X screen (so that no screen is
# squeezed to fit a small one); needs the build folder (default: build).
#   scripts/screenshots.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$here/build}"
cmake --build "$build" -j2 --target curve curve_screenshots
rm -rf "$here/docs/screens"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$build/curve_screenshots" "$here/docs/screens" "$build/bin"
