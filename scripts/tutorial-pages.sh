#!/usr/bin/env bash
# Makes the tutorial page images (resources/tutorial/*.png) again from the
# program's screens, after a screen changed.  Builds the page tool in build/.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target curve-tutorial-pages
QT_QPA_PLATFORM=offscreen build/curve-tutorial-pages --write resources/tutorial
echo "Page images written to resources/tutorial; build again to put them into curve."
