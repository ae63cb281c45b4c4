#!/usr/bin/env bash
# The Windows step of CI for curve.  First the VXDetect ZIP (CPack, in the
# build-win32/ tree that scripts/build-win32.sh made before).  Then, when the static Qt for MinGW is in the
# cache (scripts/build-qt-mingw.sh), cross-builds curve.exe and its tests,
# runs the core and screen tests under Wine (offscreen platform), the
# end-to-end run of curve.exe under Wine on Xvfb with openbox, and makes the
# ZIP and the installer.  Without the cache it says so and succeeds: building
# Qt takes hours on two cores, far beyond CI's budget.
#   scripts/test-windows-curve.sh
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
deps="${CURVE_WINDOWS_DEPS:-$HOME/.cache/curve}"
if [[ -f build-win32/CPackConfig.cmake ]]; then
    (cd build-win32 && cpack -G ZIP > /dev/null)
    listing=$(unzip -Z1 build-win32/VXDetect-*-win64.zip)
    for f in VXDetect.exe VXDETECT.crl README.txt; do
        grep -q "^VXDetect-[0-9.]*-win64/$f\$" <<< "$listing" ||
            { echo "the VXDetect ZIP lacks $f" >&2; exit 1; }
    done
    echo "VXDetect for Windows: $(ls build-win32/VXDetect-*-win64.zip)"
fi
if [[ ! -f "$deps/qt-6.4.2-mingw/.complete" ]]; then
    echo "Windows build of curve: SKIPPED - no static Qt for MinGW in $deps/qt-6.4.2-mingw" \
        "(build it once with scripts/build-qt-mingw.sh; see docs/windows.md)"
    exit 0
fi
start=$SECONDS
scripts/build-windows.sh build-windows
echo "Windows build of curve: built in $((SECONDS - start)) s"

export WINEPREFIX="${WINEPREFIX:-$(mktemp -d)/wine}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# One Wine server for all the test programs (each would otherwise start one
# and wait for it).
mkdir -p "$WINEPREFIX"
wineserver -p || true
trap 'wineserver -k 2>/dev/null || true' EXIT
timeout 120 wineboot -i >/dev/null 2>&1 || true
# Qt's event loop on Windows keeps a hidden window, which Wine can only make
# with a display: the tests run on a virtual one (the screens themselves use
# the offscreen platform).
(cd build-windows && xvfb-run -a -s "-screen 0 1280x1024x24" ctest -L 'core|screens' -j2 \
    --output-on-failure --timeout 600)
echo "Windows build of curve: tests under Wine passed ($((SECONDS - start)) s)"
# Wine's desktop process belongs to the display it first ran on: the
# end-to-end run, on a display of its own, needs a server of its own.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

status=0
scripts/e2e-windows-curve.sh build-windows/bin build-windows/e2e || status=$?
if [[ $status -eq 77 ]]; then
    echo "Windows end-to-end run: skipped (see above)"
elif [[ $status -ne 0 ]]; then
    exit "$status"
fi
scripts/package-windows.sh build-windows build-win32 build-windows/packages
status=0
scripts/check-windows-packages.sh build-windows/packages || status=$?
[[ $status -eq 0 || $status -eq 77 ]] || exit "$status"
echo "Windows build of curve: done in $((SECONDS - start)) s"
