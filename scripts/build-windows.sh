#!/usr/bin/env bash
# Cross-builds curve for 64-bit Windows into build-windows/ (or the folder
# given): curve.exe, curve-hash-password.exe, the core and screen tests, with
# the static Qt of scripts/build-qt-mingw.sh and the libsodium of
# scripts/build-libsodium-win64.sh (both in ~/.cache/curve, or
# CURVE_WINDOWS_DEPS).  Everything is linked statically: the programs need
# only the DLLs that come with Windows.
#   scripts/build-windows.sh [BUILD_DIR]
# Exit 77 when the static Qt is not there (it takes hours to build).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
build="${1:-build-windows}"
deps="${CURVE_WINDOWS_DEPS:-$HOME/.cache/curve}"
if [[ ! -f "$deps/qt-6.4.2-mingw/.complete" ]]; then
    echo "build-windows: no static Qt for MinGW in $deps/qt-6.4.2-mingw;" \
        "make it with scripts/build-qt-mingw.sh (hours on two cores)" >&2
    exit 77
fi
[[ -f "$deps/libsodium-mingw/.complete" ]] || scripts/build-libsodium-win64.sh "$deps/libsodium-mingw"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release \
    --toolchain "$here/cmake/mingw-w64-posix.cmake" \
    -DCURVE_WINDOWS_DEPS="$deps" -DCURVE_WERROR=ON \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER}
# The Windows programs and every test the Windows build registers.
cmake --build "$build" -j "$(nproc)"
