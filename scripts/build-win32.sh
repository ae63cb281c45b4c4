#!/usr/bin/env bash
# Cross-builds VXDetect for 64-bit Windows into build-win32/: VXDetect.exe,
# VXDetect_scripted.exe (answers its dialog from a script, for tests) and the
# resource library VXDETECT.crl.  Needs the Debian mingw-w64 packages.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build="${1:-build-win32}"
cmake -S detector/win32 -B "$build" -DCMAKE_BUILD_TYPE=Release \
    --toolchain "$here/cmake/mingw-w64.cmake" ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER}
cmake --build "$build" -j "$(nproc)"
