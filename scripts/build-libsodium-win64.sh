#!/usr/bin/env bash
# Builds a static libsodium for 64-bit Windows from Debian's libsodium source
# package (the version Debian ships for Linux) with the MinGW-w64 compilers.
#
#   scripts/build-libsodium-win64.sh [PREFIX]   (default ~/.cache/curve/libsodium-mingw)
#
# Needs a deb-src entry for apt (scripts/build-qt-mingw.sh adds one).
# Re-running after a finished install does nothing.
set -euo pipefail
prefix="${1:-${HOME}/.cache/curve/libsodium-mingw}"
mkdir -p "$prefix"
prefix="$(cd "$prefix" && pwd)"
work="${prefix}.work"
if [[ -f "$prefix/.complete" ]]; then
    echo "libsodium for MinGW is already installed in $prefix"
    exit 0
fi
version="$(dpkg-query -W -f='${Version}' libsodium-dev 2>/dev/null || true)"
[[ -n "$version" ]] || version="$(apt-cache showsrc libsodium | sed -n 's/^Version: //p' | head -1)"
mkdir -p "$work"
if [[ ! -f "$work/.unpacked" ]]; then
    rm -rf "$work/src" && mkdir -p "$work/src"
    (cd "$work/src" && apt-get source --download-only "libsodium=$version" &&
        dpkg-source --no-check -x ./*.dsc libsodium)
    touch "$work/.unpacked"
fi
cd "$work/src/libsodium"
start=$(date +%s)
if [[ ! -f Makefile ]]; then
    # The Debian source is the git tree without a generated configure script.
    [[ -x configure ]] || nice -n 19 autoreconf -fi >"$work/autoreconf.log" 2>&1
    nice -n 19 ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" \
        --disable-shared --enable-static --disable-dependency-tracking \
        CFLAGS="-O2" >"$work/configure.log"
fi
nice -n 19 make -j"$(nproc)" >"$work/make.log"
make install >"$work/install.log"
echo "libsodium $version for MinGW built in $(($(date +%s) - start)) s into $prefix"
touch "$prefix/.complete"
