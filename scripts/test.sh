#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; then builds
# everything once more with address and undefined-behaviour sanitizers (and a
# link that fails on one-definition-rule violations) and runs the core,
# login-file and screen tests again there, with the GUI monkey on its fixed
# seed; then runs every fuzz target for a bounded time.  Exit status 0 only
# when all of it passes.  This is what CI runs (.ci/run).
#
#   scripts/test.sh          the whole run
#   scripts/test.sh quick    the inner loop: build build/ (the dev preset) and
#                            run its core and screen tests, nothing else
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$here"
mode="${1:-all}"
case "$mode" in
    all | quick) ;;
    *)
        echo "usage: $0 [quick]" >&2
        exit 2
        ;;
esac
scripts/setup.sh
jobs="$(nproc)"

if [ "$mode" = quick ]; then
    started=$SECONDS
    cmake --preset dev > /dev/null
    cmake --build build -j "$jobs"
    (cd build && ctest --output-on-failure -j "$jobs" --timeout 600 -L 'core|screens')
    echo "Quick run passed in $((SECONDS - started)) s (core and screen tests only)."
    exit 0
fi

# Warnings are errors here (not in developers' default builds).  This tree is
# also the one packaged below, so it is hardened as release binaries are.
cmake --preset dev -DCURVE_HARDEN=ON
cmake --build build -j "$jobs"
# The monkey (label "monkey") is run on its own, see README.
(cd build && ctest --output-on-failure -j "$jobs" --timeout 600 -LE monkey)

# The Debian package: built, checked, installed, used and removed again
# (needs root for dpkg; reports itself skipped, with the reason, otherwise).
package_status=0
scripts/package_test.sh build || package_status=$?
[ "$package_status" -eq 0 ] || [ "$package_status" -eq 77 ] || exit "$package_status"

# VXDetect for Windows: the cross build must pass; the scenarios under Wine
# report themselves skipped, with the reason, where Wine cannot start.
scripts/build-win32.sh
wine_status=0
detector/win32/tests/wine_scenarios.sh build-win32 || wine_status=$?
if [ "$wine_status" -eq 77 ]; then
    echo "Wine scenarios skipped (reason above); the Windows build passed."
elif [ "$wine_status" -ne 0 ]; then
    exit "$wine_status"
fi
# The VXDetect ZIP, and curve for Windows where the static Qt for MinGW has
# been built once (it says plainly when it skips, and why).
scripts/test-windows-curve.sh

# The sanitizer tree: Debug, so that assertions hold too.  Qt is not built with
# the sanitizers; leaks inside the libraries listed in scripts/lsan.supp are
# theirs, not ours.  The end-to-end tests (X server, printer) stay in build/.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"
cmake --preset asan
cmake --build build-sanitize -j "$jobs"
(cd build-sanitize && ctest --output-on-failure -j "$jobs" -L 'core|screens|monkey' --timeout 600)

# Fuzzing (clang, build-fuzz/): every target for a bounded time over its seeds.
# A finding fails here and is kept in <folder>/fuzz/regress/<target>/, which the
# tests above replay once it is committed.
scripts/fuzz.sh
echo "All tests passed."
