#!/usr/bin/env bash
# Checks what scripts/package-windows.sh made: the ZIP holds every file in one
# folder, and the installer, run silently under Wine, installs the programs
# and data files, the Start-menu entries and the uninstall entry, which its
# uninstaller then removes again.
#   scripts/check-windows-packages.sh OUT_DIR
# Exit 77 (skipped) when Wine cannot start here.
set -euo pipefail
out="$(readlink -f "$1")"
zip=$(ls "$out"/curve-*-win64.zip)
setup=$(ls "$out"/curve-*-win64-setup.exe)
name=$(basename "$zip" .zip)
fail() { echo "check-windows-packages: FAILED: $*" >&2; exit 1; }

listing=$(unzip -Z1 "$zip")
for f in curve.exe curve-hash-password.exe curve-export.exe curve-accounts.conf credits.conf help2.txt \
         VXDetect.exe VXDETECT.crl README.txt; do
    grep -qx "$name/$f" <<< "$listing" || fail "the ZIP lacks $name/$f"
done
echo "check-windows-packages: the ZIP holds every file in $name/"

export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINEPREFIX="$(mktemp -d)/wine"
export WINEPREFIX
trap 'wineserver -k 2>/dev/null || true; rm -rf "$(dirname "$WINEPREFIX")"' EXIT
timeout 120 wineboot -i > /dev/null 2>&1 || { echo "check-windows-packages: Wine cannot start, skipped"; exit 77; }
drive="$WINEPREFIX/drive_c"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/curve"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\curve'

timeout 120 wine "$setup" /S '/D=C:\curve-check' || fail "the installer failed"
for f in bin/curve.exe bin/curve-hash-password.exe bin/curve-export.exe bin/VXDetect.exe bin/VXDETECT.crl \
         share/curve/curve-accounts.conf share/curve/credits.conf share/curve/help2.txt \
         README.txt uninstall.exe; do
    [ -f "$drive/curve-check/$f" ] || fail "the installer did not install $f"
done
[ -f "$menu/curve.lnk" ] && [ -f "$menu/Uninstall curve.lnk" ] || fail "no Start-menu entries"
wine reg query "$key" 2> /dev/null | grep -q 'UninstallString' || fail "no uninstall entry"
echo "check-windows-packages: the installer installed the files, the Start-menu entries and the uninstall entry"

timeout 120 wine 'C:\curve-check\uninstall.exe' /S || fail "the uninstaller failed"
# The uninstaller runs from a copy of itself and returns at once.
for _ in $(seq 1 60); do [ -e "$drive/curve-check" ] || break; sleep 0.5; done
[ ! -e "$drive/curve-check" ] || fail "the uninstaller left $(find "$drive/curve-check" | head -n 3)"
[ ! -e "$menu" ] || fail "the uninstaller left the Start-menu entries"
! wine reg query "$key" > /dev/null 2>&1 || fail "the uninstaller left the uninstall entry"
echo "check-windows-packages: the uninstaller removed them all"
