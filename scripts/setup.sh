#!/usr/bin/env bash
# Installs what curve needs on Debian 12, without asking anything.  Does
# nothing when every package is there already.
#
#   scripts/setup.sh        everything: building, running and every test
#   scripts/setup.sh run    only what building and running curve needs
#                           (scripts/run.sh; configure with -DBUILD_TESTING=OFF)
set -euo pipefail
mode="${1:-all}"
case "$mode" in
    all | run) ;;
    *)
        echo "usage: $0 [run]   (no argument: everything building and testing need)" >&2
        exit 2
        ;;
esac

# Building and running curve (and VXDetect).
run_packages=(
    g++ cmake make pkg-config ccache
    qt6-base-dev qt6-svg-dev libsodium-dev
    fonts-dejavu-core
)
# The tests, benchmarks, fuzzing, the Debian package and the Windows build.
packages=(
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    xvfb xauth xdotool x11-apps x11-utils imagemagick poppler-utils openbox python3
    fonts-comic-neue
    cups printer-driver-cups-pdf
    abiword
    # Word processor and clipboard peers of the report window's end-to-end test
    libreoffice-writer xclip
    libreoffice-calc # the spreadsheet the exchange tests open the exported CSV files in
    # Fuzzing: clang with libFuzzer and its sanitizer run-times
    clang libclang-rt-14-dev
    # The Debian package and its checks
    dpkg-dev file lintian appstream desktop-file-utils strace
    # VXDetect for Windows: cross compilers and Wine (64-bit programs only: no i386)
    g++-mingw-w64-x86-64 wine wine64
    # curve for Windows: Qt and libsodium built from Debian's sources, the ZIP and the installer
    qt6-base-dev-tools ninja-build autoconf automake libtool nsis zip unzip
    # Exchange files: the LandXML schema check
    libxml2-utils
)
if [ "$mode" = run ]; then
    packages=("${run_packages[@]}")
else
    packages=("${run_packages[@]}" "${packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Exchange files: the IFC read-back runs on Node.js with npm (a Node.js
# that bundles npm will do).
[ "$mode" = run ] || command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -qq
    $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
