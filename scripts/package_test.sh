#!/usr/bin/env bash
# The Debian package, end to end, on this machine:
#  1. builds it from the build folder (cpack) and checks it: lintian without
#     errors, the AppStream metadata and the desktop entry validate;
#  2. installs it (dpkg -i) and puts an accounts file of the test's own in the
#     system's override folder /etc/curve;
#  3. starts the installed curve under Xvfb with HOME set to an empty folder,
#     logs in, computes the speed screen's first worked example, opens the
#     standards editor and saves a standards file, writes a report, and checks
#     from a system-call trace that the program wrote nothing outside the
#     user's folders;
#  4. runs the installed VXDetect and vxdetect_headless, which must find
#     their resource library;
#  5. removes the package and checks that none of its files is left.
#   package_test.sh BUILD_DIR [ARTEFACT_DIR]
# Needs root (dpkg).  Exit 77 (skipped) when curve is installed here already
# or /etc/curve exists, so that a test never replaces or removes what an
# administrator installed.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$(cd "$1" && pwd)"
artefacts="${2:-$build/package-test}"
source "$here/scripts/lib/e2e.sh"
E2E_NAME=package_test
E2E_ARTEFACTS="$artefacts"

if [ "${3:-}" = "--drive" ]; then
    # Inside the X server, as the user: $HOME is the empty home folder.  No
    # window manager, so the windows sit where the program puts them; the
    # controls are found by name, the main menu's hot spot by its place.
    trace="$4"
    wait_for_file() { # path seconds
        local deadline=$((SECONDS + $2))
        while ((SECONDS < deadline)); do [ -s "$1" ] && return 0; sleep 0.3; done
        fail "$1 was not written"
    }
    # The dump this test asks for lies beside the trace, outside the user's folders.
    E2E_DUMP="$(dirname "$trace")/texts.txt"

    cd "$HOME" # where a start from the desktop's menu leaves the program
    CURVE_TEXT_DUMP="$E2E_DUMP" strace -f -qq -o "$trace" \
        -e trace=open,openat,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,symlink,symlinkat,unlink,unlinkat,rmdir,truncate,chdir \
        /usr/bin/curve > "$artefacts/curve.log" 2>&1 &
    curve_pid=$!
    at_exit "kill $curve_pid 2>/dev/null"
    E2E_PID=""
    for _ in $(seq 1 50); do
        E2E_PID=$(pgrep -P "$curve_pid" -x curve || true)
        [ -n "$E2E_PID" ] && break
        sleep 0.1
    done
    [ -n "$E2E_PID" ] || fail "curve did not start"

    # Log in with the accounts of the system's override file.
    log_in package-user "package password"

    # The speed screen's first worked example: the defaults, CALCULATE.
    click_control MAINFORM Command1 # Horizontal Curve
    wait_window '^SPEED ON HORIZONTAL CURVES$' > /dev/null
    click_control frmMPS cmdCALCULATE
    sleep 3.5 # the notice stays 2 seconds
    shot speed-screen
    snapshot speed
    for expected in Text16=102 Text17=165 Text18=134 Text19=85 Text20=75 Text21=NONE; do
        expect frmMPS "${expected%%=*}" "${expected#*=}"
    done

    # The standards editor through the main menu's hot spot and the databank
    # password; SAVE DATA opens its dialog in the program's own folder.
    click_control frmMPS Command1 # MAIN MENU
    click_at "$menu" 296 196 2
    wait_window '^admn$' > /dev/null
    click_control frmpassdata Text1
    xdotool type --delay 30 "package password"
    xdotool key Return
    wait_window '^ $' > /dev/null # a blank caption
    click_control Form1 Command3 # SAVE DATA
    wait_window '^Save As$' > /dev/null
    sleep 0.5
    xdotool type --delay 30 "standards.txt"
    xdotool key Return
    wait_for_file "$HOME/.local/share/MIRASTEL/standards.txt" 20
    shot standards-editor

    # A report: the weighted-speed screen (reached from the speed screen with
    # a fixed cant) writes "OUTPUT" in the working directory, which the save
    # above made the program's own folder.
    click_control Form1 Command1 # MAIN MENU
    click_control MAINFORM Command1 # Horizontal Curve
    click_control frmMPS Option4 # CANT IS FIXED/RESTRICTED/SPECIFIED
    click_control frmMPS cmdWTSP
    wait_window "^CALCULATION OF WEIGHTED AVERAGE SPEED" > /dev/null
    click_control frmWTSP Command4 # PRINT
    wait_for_file "$HOME/.local/share/MIRASTEL/OUTPUT" 20
    shot report

    # "Exit" on the main menu ends the program (and with it the trace).
    click_control frmMPS Command1 # MAIN MENU
    click_control MAINFORM Command4 # Exit
    for _ in $(seq 1 50); do kill -0 "$curve_pid" 2>/dev/null || break; sleep 0.2; done
    kill -0 "$curve_pid" 2>/dev/null && fail "Exit did not end the program"
    exit 0
fi

[ "$(id -u)" -eq 0 ] || { log "needs root (dpkg -i), skipped"; exit 77; }
for tool in cpack dpkg-deb lintian appstreamcli desktop-file-validate xvfb-run xdotool strace \
    /usr/bin/import; do
    command -v "$tool" > /dev/null || fail "$tool missing (scripts/setup.sh installs it)"
done
if dpkg-query -W -f='${Status}' curve 2>/dev/null | grep -q "install ok installed"; then
    log "curve is installed on this machine already; skipped"
    exit 77
fi
if [ -e /etc/curve ]; then
    log "/etc/curve exists on this machine (an administrator's accounts file?); skipped"
    exit 77
fi
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
[ "$prefix" = /usr ] || fail "configure $build with -DCMAKE_INSTALL_PREFIX=/usr (it has $prefix)"

mkdir -p "$artefacts"
rm -f "$artefacts"/*.png "$artefacts"/*.log "$artefacts"/*.txt
work="$(mktemp -d)"
installed=""
made_etc=""
cleanup() {
    if [ -n "$installed" ]; then dpkg -r curve > /dev/null 2>&1 || true; fi
    if [ -n "$made_etc" ]; then rm -rf /etc/curve; fi
    rm -rf "$work"
}
trap cleanup EXIT

# 1. Build and check the package.
(cd "$build" && cpack -G DEB > "$artefacts/cpack.log" 2>&1) || { cat "$artefacts/cpack.log"; fail "cpack"; }
deb=$(ls -t "$build"/curve_*.deb | head -n 1)
log "built $deb"
if ! lintian --fail-on error "$deb" > "$artefacts/lintian.txt" 2>&1; then
    cat "$artefacts/lintian.txt"
    fail "lintian reports errors"
fi
mkdir "$work/unpacked"
dpkg-deb -x "$deb" "$work/unpacked"
metainfo=$(ls "$work"/unpacked/usr/share/metainfo/*.metainfo.xml)
desktop_entry=$(ls "$work"/unpacked/usr/share/applications/*.desktop)
appstreamcli validate --no-net "$metainfo" >&2 || fail "AppStream metadata does not validate"
desktop-file-validate "$desktop_entry" || fail "the desktop entry does not validate"
dpkg-deb -c "$deb" | awk '{print substr($6, 2)}' | grep -v '/$' > "$work/files"

# 2. Install it, with the system's accounts override.
dpkg -i "$deb" > "$artefacts/dpkg-install.log" 2>&1 || { cat "$artefacts/dpkg-install.log"; fail "dpkg -i"; }
installed=yes
made_etc=yes
mkdir /etc/curve
{
    echo "user:package-user"
    echo "password:$(printf '%s\n' 'package password' | /usr/bin/curve-hash-password)"
    echo "databank:$(printf '%s\n' 'package password' | /usr/bin/curve-hash-password)"
} > /etc/curve/curve-accounts.conf

# 3. The installed curve with an empty home folder.
home="$work/home"
runtime="$work/runtime"
mkdir -m 700 "$home" "$runtime"
trace="$work/curve.trace"
env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" LANG=C.UTF-8 \
    timeout 200 xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$here/scripts/package_test.sh" "$build" "$artefacts" --drive "$trace" ||
    fail "driving the installed curve (screenshots and curve.log in $artefacts)"
cp "$trace" "$artefacts/curve.trace"

saved="$home/.local/share/MIRASTEL/standards.txt"
[ "$(wc -l < "$saved")" = 38 ] || fail "the standards file has not 38 lines"
grep -q '^"BG"' "$saved" || fail "the standards file does not start with BG"
report="$home/.local/share/MIRASTEL/OUTPUT"
cp "$report" "$artefacts/OUTPUT"
tr -d '\r' < "$report" | grep -q '^"  *WEIGHTED SPEED IN KMPH' || fail "the report lacks its weighted-speed line"

# Every file the program created, changed, renamed or removed, resolved
# against its working directory at the time, must be in the user's folders.
outside=$(awk -v cwd="$home" '
    function path_of(s) { return substr(s, 1, 1) == "/" ? s : cwd "/" s }
    / chdir\("/ {
        if ($0 ~ /= 0$/) { split($0, q, "\""); cwd = path_of(q[2]) }
        next
    }
    / (open|openat)\(/ && !/O_WRONLY|O_RDWR|O_CREAT|O_TRUNC/ { next }
    / (open|openat|creat|mkdir|mkdirat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|unlink|unlinkat|rmdir|truncate)\(/ {
        if ($0 ~ /= -1 /) next
        n = split($0, q, "\"")
        for (i = 2; i < n; i += 2) print path_of(q[i])
    }' "$trace" | sort -u | grep -v -E "^($home|$runtime|/dev|/proc)(/|$)" |
    grep -v -x -E "$work(/texts\.txt.*)?" || true) # the dump this test asks for (written through an O_TMPFILE in its folder)
[ -z "$outside" ] || fail "the program wrote outside the user's folders: $outside"
log "the program wrote only in $home and $runtime"

# 4. VXDetect finds its library where the package put it: the texts of a
# report come from the library (without it they would read RC001).
printf 'platform win32s\n' > "$work/machine.txt"
printf 'press ok\n' > "$work/dialog.txt"
for program in VXDetect vxdetect_headless; do
    rm -f "$work/record.txt"
    (cd "$work" && env QT_QPA_PLATFORM=offscreen VXDETECT_MACHINE="$work/machine.txt" \
        VXDETECT_REGISTRY="$work/registry.reg" VXDETECT_LOCK_DIR="$work" \
        VXDETECT_SEMAPHORE="package-test-$$" VXDETECT_DIALOG_SCRIPT="$work/dialog.txt" \
        VXDETECT_DIALOG_RECORD="$work/record.txt" timeout 60 "/usr/bin/$program") || true
    grep -q '^text=This version of the operating system is not supported' "$work/record.txt" ||
        fail "$program did not use its library: $(cat "$work/record.txt" 2>/dev/null)"
done
log "VXDetect and vxdetect_headless found /usr/share/vxdetect/VXDETECT.crl"

# 5. Remove it: nothing of the package may be left (the override file is the
# administrator's, here the test's, and goes with the test).
rm -rf /etc/curve
made_etc=""
dpkg -r curve > "$artefacts/dpkg-remove.log" 2>&1 || { cat "$artefacts/dpkg-remove.log"; fail "dpkg -r"; }
installed=""
left=$(while read -r f; do if [ -e "$f" ]; then echo "$f"; fi; done < "$work/files")
[ -z "$left" ] || fail "left behind after dpkg -r: $left"
for dir in /usr/share/curve /usr/share/vxdetect /usr/share/doc/curve; do
    [ ! -e "$dir" ] || fail "$dir left behind after dpkg -r"
done
if dpkg-query -W -f='${Status}' curve 2>/dev/null | grep -q installed; then
    fail "dpkg still lists curve: $(dpkg-query -W -f='${Status}' curve)"
fi
log "installed, used and removed cleanly"
