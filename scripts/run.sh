#!/usr/bin/env bash
# Installs what running needs (scripts/setup.sh run), builds curve and starts
# it.  A new build tree is configured without the tests, so the test libraries
# are not needed (scripts/test.sh turns them on in the same tree later), and
# with Qt's headers precompiled, which halves the first build.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
scripts/setup.sh run
options=()
[ -f build/CMakeCache.txt ] || options=(-DBUILD_TESTING=OFF -DCURVE_PCH=ON)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}"
cmake --build build -j "$(nproc)" --target curve
exec build/bin/curve "$@"
