#!/usr/bin/env bash
# What a Windows user downloads, from one script: a ZIP (curve.exe, its data
# files, curve-hash-password.exe, curve-export.exe, VXDetect.exe, VXDETECT.crl, README.txt) and
# an installer made with Debian's nsis (Start-menu entry, uninstaller).
#   scripts/package-windows.sh CURVE_BUILD VXDETECT_BUILD OUT_DIR
# CURVE_BUILD is the Windows build of curve (scripts/build-windows.sh; its
# programs and data files in bin/), VXDETECT_BUILD that of VXDetect
# (scripts/build-win32.sh).  Writes OUT_DIR/curve-VERSION-win64.zip and
# OUT_DIR/curve-VERSION-win64-setup.exe.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
curve_build="$(readlink -f "$1")"
vx_build="$(readlink -f "$2")"
out="$(mkdir -p "$3" && readlink -f "$3")"
version="$(sed -n 's/^project(curve .*VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")"
name="curve-${version}-win64"
for tool in zip makensis; do
    command -v "$tool" > /dev/null || { echo "package-windows: $tool missing (scripts/setup.sh)" >&2; exit 1; }
done
for file in "$curve_build/bin/curve.exe" "$curve_build/bin/curve-hash-password.exe" \
            "$curve_build/bin/curve-export.exe" \
            "$vx_build/VXDetect.exe" "$vx_build/VXDETECT.crl"; do
    [ -f "$file" ] || { echo "package-windows: $file is missing" >&2; exit 1; }
done
data=(curve-accounts.conf credits.conf help2.txt)
programs=("$curve_build/bin/curve.exe" "$curve_build/bin/curve-hash-password.exe"
          "$curve_build/bin/curve-export.exe" "$vx_build/VXDetect.exe" "$vx_build/VXDETECT.crl")
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
# Text files with Windows line ends for Notepad's older versions.
crlf() { sed 's/\r*$/\r/' "$1" > "$2"; }

# The ZIP: one folder, everything beside curve.exe (the program then writes
# in that folder).
mkdir -p "$stage/zip/$name"
cp "${programs[@]}" "$stage/zip/$name/"
for f in "${data[@]}"; do cp "$curve_build/bin/$f" "$stage/zip/$name/"; done
crlf "$here/packaging/windows/README.txt" "$stage/zip/$name/README.txt"
x86_64-w64-mingw32-strip "$stage/zip/$name/curve.exe" "$stage/zip/$name/curve-hash-password.exe" \
    "$stage/zip/$name/curve-export.exe" "$stage/zip/$name/VXDetect.exe"
rm -f "$out/$name.zip"
(cd "$stage/zip" && zip -qr9X "$out/$name.zip" "$name")

# The installer: bin\ and share\curve\ as installed.
mkdir -p "$stage/nsis/bin" "$stage/nsis/share/curve"
cp "$stage/zip/$name/curve.exe" "$stage/zip/$name/curve-hash-password.exe" \
    "$stage/zip/$name/curve-export.exe" "$stage/zip/$name/VXDetect.exe" "$stage/zip/$name/VXDETECT.crl" "$stage/nsis/bin/"
for f in "${data[@]}"; do cp "$curve_build/bin/$f" "$stage/nsis/share/curve/"; done
cp "$stage/zip/$name/README.txt" "$stage/nsis/"
makensis -V2 -DSTAGE="$stage/nsis" -DOUTFILE="$out/$name-setup.exe" -DVERSION="$version" \
    "$here/packaging/windows/curve.nsi"
ls -l "$out/$name.zip" "$out/$name-setup.exe"
