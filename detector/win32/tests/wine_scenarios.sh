#!/usr/bin/env bash
# Runs VXDetect.exe under Wine over a table of machine states: sets up the
# Wine registry, runs the program with switches, answers its dialog and checks
# the exit status, what the dialog showed and the registry afterwards.
#   detector/win32/tests/wine_scenarios.sh [build-win32]
# Exit status 0 when every scenario passes, 1 when one fails, 77 when Wine
# cannot start here (the reason is printed).  Needs wine, xvfb-run, xdotool.
#
# Wine has no display-control driver: no device answers the escapes, so the
# paths that need an answering device are covered by the decision tests over
# scripted devices (vxdetect_tests), not here.
set -uo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="$(cd "${1:-$here/../../../build-win32}" && pwd)"

skip() {
    echo "Wine scenarios SKIPPED: $*"
    exit 77
}

if [[ -z ${VXDETECT_WINE_DISPLAY_UP:-} ]]; then
    for tool in wine wineboot wineserver xvfb-run xdotool; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    for file in VXDetect.exe VXDetect_scripted.exe VXDETECT.crl vxdetect_win32_tests.exe; do
        [[ -f $build/$file ]] || { echo "missing $build/$file: run scripts/build-win32.sh" >&2; exit 1; }
    done
    export VXDETECT_WINE_DISPLAY_UP=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build"
fi

tmp="$(mktemp -d /tmp/vxdetect-wine.XXXXXX)"
export HOME="$tmp/home" WINEPREFIX="$tmp/prefix" WINEDEBUG=-all
# No downloads of the .NET and HTML engines, whose installers would wait for a click.
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$HOME" "$tmp/app" "$tmp/alone"
cleanup() {
    timeout 20 wineserver -k >/dev/null 2>&1
    rm -rf "$tmp"
}
trap cleanup EXIT

start=$SECONDS
if ! timeout 300 wineboot -i >"$tmp/boot.log" 2>&1; then
    skip "Wine could not start (wineboot -i failed after $((SECONDS - start)) s: $(tail -n 3 "$tmp/boot.log" | tr '\n' ' '))"
fi
timeout 60 wineserver -w
# One server for all the runs that follow; cleanup ends it.
wineserver -p
echo "Wine prefix ready in $((SECONDS - start)) s"

cp "$build/VXDetect.exe" "$build/VXDetect_scripted.exe" "$build/VXDETECT.crl" \
    "$build/vxdetect_win32_tests.exe" "$tmp/app/"
# The program alone in its folder: the resource library is missing.
cp "$build/VXDetect_scripted.exe" "$tmp/alone/"

# wine_run SECONDS ARGS...: `timeout SECONDS wine ARGS...`, started again
# (up to three times) when Wine's launcher fails before the program runs, as
# it does now and then on a busy machine ("ShellExecuteEx failed: Internal
# error.").  The program's own failures are never retried.
wine_run() {
    local limit="$1" err rc
    shift
    err="$(mktemp "$tmp/wine-err.XXXXXX")"
    for _ in 1 2 3; do
        timeout "$limit" wine "$@" 2>"$err"
        rc=$?
        grep -q 'ShellExecuteEx failed' "$err" || break
        sleep 1
    done
    cat "$err" >&2
    rm -f "$err"
    return "$rc"
}

winpath() { local p="${1//\//\\}"; printf 'Z:%s' "$p"; }

CV='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion'
DISPLAY_LIST="$CV\\Controls Folder\\Display\\ShellEx\\PropertySheetHandlers"
DEVICE_LIST="$CV\\Controls Folder\\Device\\ShellEx\\PropertySheetHandlers"
RUN="$CV\\Run"
RUNONCE="$CV\\RunOnce"
TOOL='HKEY_LOCAL_MACHINE\Software\Morvane Tech\Vexlumen\VXDetect'
V1_COMPONENTS=("Vexlumen Color Correction" "Vexlumen Hotkey" "Vexlumen Monitor" "Vexlumen Settings")

failures=0
scenario=""
record="$tmp/record.txt"
script="$tmp/script.txt"

fail() {
    echo "FAIL [$scenario] $*"
    failures=$((failures + 1))
}

# machine WINDOWS-VERSION [REG-LINES...]: a clean registry for the program,
# then the given .reg lines; Wine reports WINDOWS-VERSION (win95, win98, win7)
# to both programs.
machine() {
    local version="$1"
    shift
    {
        echo "REGEDIT4"
        echo
        echo "[-HKEY_LOCAL_MACHINE\\Software\\Morvane Tech]"
        echo "[-$CV\\Controls Folder]"
        echo "[$RUN]"
        echo '"HotkeyHook"=-'
        echo "[$RUNONCE]"
        echo '"VXDetect wakeup"=-'
        for exe in VXDetect.exe VXDetect_scripted.exe; do
            echo "[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$exe]"
            echo "\"Version\"=\"$version\""
        done
        printf '%s\n' "$@"
    } >"$tmp/machine.reg"
    wine_run 60 regedit /S "$(winpath "$tmp/machine.reg")" ||
        fail "regedit could not import the machine state"
}

# One component subkey under a list: `component LIST NAME`.
component() { printf '[%s\\%s]\n' "$1" "$2"; }
HOTKEY_LINES=("[$RUN]" '"HotkeyHook"="C:\\Program Files\\Vexlumen\\hotkey.exe"')
dont_show() { printf '[%s]\n"Dont Show Warning"="%s"\n' "$TOOL" "$1"; }

# Prints the outcome of the scenario that ran last.
scenario_failures=0
report() {
    [[ -n $scenario && $failures == "$scenario_failures" ]] && echo "ok   [$scenario]"
    scenario_failures=$failures
}

# begin NAME [SCRIPT-LINES...]: a new scenario whose dialog is answered so.
begin() {
    report
    scenario="$1"
    shift
    rm -f "$record"
    printf '%s\n' "$@" >"$script"
}

# run_program FOLDER EXE [SWITCHES...]: sets $status.
run_program() {
    local folder="$1" exe="$2"
    shift 2
    (cd "$folder" &&
        VXDETECT_DIALOG_SCRIPT="$(winpath "$script")" VXDETECT_DIALOG_RECORD="$(winpath "$record")" \
            wine_run 60 "$exe" "$@")
    status=$?
}

expect_status() { [[ $status == "$1" ]] || fail "exit status $status, expected $1"; }

# expect_shown DIALOGS MESSAGEBOXES
expect_shown() {
    local dialogs=0 boxes=0
    if [[ -f $record ]]; then
        dialogs=$(grep -c '^dialog$' "$record")
        boxes=$(grep -c '^messagebox$' "$record")
    fi
    [[ $dialogs == "$1" ]] || fail "$dialogs dialogs shown, expected $1"
    [[ $boxes == "$2" ]] || fail "$boxes message boxes shown, expected $2"
}

# expect_record LINE: the record holds this exact line.
expect_record() {
    grep -qxF -- "$1" "$record" 2>/dev/null || fail "the record lacks the line: $1"
}
expect_no_record_text() {
    ! grep -qF -- "$1" "$record" 2>/dev/null || fail "the record shows: $1"
}

# The dialog sits in the middle of the 1024 x 768 screen of xvfb-run.
expect_centred() {
    local field left top width height
    for field in left top width height; do
        printf -v "$field" '%s' "$(sed -n "s/^$field=//p" "$record" 2>/dev/null | head -n 1)"
    done
    [[ -n $width && $left == $(((1024 - width) / 2)) && $top == $(((768 - height) / 2)) ]] ||
        fail "dialog at $left,$top size ${width}x$height is not centred on 1024 x 768"
}

# reg_query ARGS...: `wine reg query ARGS`, its output in $reg_out.  Status 0
# when found, 1 when reg says the key or value is not there, 2 when reg could
# not answer (tried three times; $reg_error says why): a query that failed
# must not pass for a missing key.
reg_query() {
    local err="$tmp/reg.err"
    for _ in 1 2 3; do
        if reg_out=$(wine_run 30 reg query "$@" 2>"$err"); then
            return 0
        fi
        # reg says so on its standard output.
        [[ $reg_out == *"Unable to find the specified registry"* ]] && return 1
        sleep 1
    done
    reg_error="$(printf '%s ' "$reg_out" "$(cat "$err")" | tr '\r\n' '  ')"
    return 2
}

# The text data of a value, "<none>", or "<reg failed: ...>".
value_of() {
    reg_query "$1" /v "$2"
    case $? in
    0) printf '%s' "$reg_out" | tr -d '\r' | sed -n 's/^ *.* *REG_[A-Z_]* *//p' | head -n 1 ;;
    1) printf '<none>' ;;
    *) printf '<reg failed: %s>' "$reg_error" ;;
    esac
}
expect_value() {
    local got
    got="$(value_of "$1" "$2")"
    [[ $got == "$3" ]] || fail "$1\\$2 is '$got', expected '$3'"
}
expect_key() {
    reg_query "$1"
    case $? in
    0) ;;
    1) fail "key missing: $1" ;;
    *) fail "could not query $1: $reg_error" ;;
    esac
}

# Every version-1 subkey of both lists and the hotkey entry are still there.
expect_nothing_deleted() {
    local name
    for name in "${V1_COMPONENTS[@]}"; do
        expect_key "$DISPLAY_LIST\\$name"
    done
    expect_key "$DEVICE_LIST\\Vexlumen Monitor"
    expect_value "$RUN" HotkeyHook 'C:\Program Files\Vexlumen\hotkey.exe'
}

ALL_COMPONENTS=("${HOTKEY_LINES[@]}")
for name in "${V1_COMPONENTS[@]}" "Vexlumen 2.0"; do
    ALL_COMPONENTS+=("$(component "$DISPLAY_LIST" "$name")")
done
ALL_COMPONENTS+=("$(component "$DEVICE_LIST" "Vexlumen Monitor")")
NO_DEVICE_LINES=$'Display Device:\\r\\n  Primary=None\\r\\n  Secondary=None\\r\\n'

# --- The services against the real registry and library, devices scripted ---
scenario="services against the registry (vxdetect_win32_tests.exe)"
scenario_failures=$failures
if ! (cd "$tmp/app" && wine_run 120 vxdetect_win32_tests.exe \
    "$(winpath "$here/../../resources/VXDETECT.crl")"); then
    fail "the services tests failed"
fi

# --- Components absent ---------------------------------------------------------
for version in win98 win95; do
    begin "absent, no switch, $version" "check yes"
    machine "$version"
    run_program "$tmp/app" VXDetect_scripted.exe
    expect_status 1
    expect_shown 0 0
    expect_value "$TOOL" "Dont Show Warning" "<none>"

    begin "absent, info, $version" "check yes"
    machine "$version"
    run_program "$tmp/app" VXDetect_scripted.exe info
    expect_status 1
    expect_shown 1 0
    expect_record 'text=\r\n--- Detection Detials ---\r\n\r\nVexlumen Detected:\r\n'"$NO_DEVICE_LINES"
    expect_record "checked=0"
    expect_record "caption=Vexlumen Display Detection"
    expect_centred
    expect_value "$TOOL" "Dont Show Warning" 1
done

# --- Version-1 and newer components registered, no device answers ----------------
begin "components present, info: nothing deleted without an answering device" "press ok"
machine win98 "${ALL_COMPONENTS[@]}"
run_program "$tmp/app" VXDetect_scripted.exe info
expect_status 1
expect_shown 1 0
expect_record 'text=\r\n--- Detection Detials ---\r\n\r\nVexlumen Detected:\r\n  VX1.2\r\r\n  VX2.0\r\r\n'"$NO_DEVICE_LINES"
expect_no_record_text "ill "
expect_nothing_deleted

# --- info_only: shown although turned off, nothing deleted ------------------------
begin "info_only with Dont Show Warning 1" "press ok"
machine win98 "${ALL_COMPONENTS[@]}" "$(dont_show 1)"
run_program "$tmp/app" VXDetect_scripted.exe info_only
expect_status 1
expect_shown 1 0
expect_record "checked=1"
expect_record "result=1"
expect_nothing_deleted
expect_value "$TOOL" "Dont Show Warning" 1

# --- Dont Show Warning, show_warning and how switches are written -------------------
for switches in "" "-info" "/info" "show_warning" "show-warning"; do
    begin "Dont Show Warning 1, switches '$switches'" "press ok"
    machine win98 "$(dont_show 1)"
    # shellcheck disable=SC2086 # the switches are separate words on purpose
    run_program "$tmp/app" VXDetect_scripted.exe $switches
    expect_status 1
    expect_shown 0 0
    expect_value "$TOOL" "Dont Show Warning" 1
done

begin "Dont Show Warning 1, INFO in capitals, unticked and closed" "check no" "press close"
machine win98 "$(dont_show 1)"
run_program "$tmp/app" VXDetect_scripted.exe INFO
expect_status 1
expect_shown 1 0
expect_record "checked=1"
expect_record "button=close"
expect_value "$TOOL" "Dont Show Warning" 0

# --- The NT family --------------------------------------------------------------
begin "NT without NT Support enabled" "press ok"
machine win7 "${ALL_COMPONENTS[@]}"
run_program "$tmp/app" VXDetect_scripted.exe info
expect_status 0
expect_shown 0 1
expect_record "title=VXDETECT"
expect_record "text=This version of the operating system is not supported by the Vexlumen display detector."
expect_nothing_deleted
expect_value "$TOOL" "Dont Show Warning" "<none>"

begin "NT with NT Support enabled, info" "check yes"
machine win7 "${ALL_COMPONENTS[@]}" "[$TOOL]" '"NT Support enabled"="1"'
run_program "$tmp/app" VXDetect_scripted.exe info
expect_status 1
expect_shown 1 0
expect_record 'text=\r\n--- Detection Detials ---\r\n\r\nVexlumen Detected:\r\n  VX1.2\r\r\n  VX2.0\r\r\n'"$NO_DEVICE_LINES"
expect_nothing_deleted
expect_value "$TOOL" "Dont Show Warning" 1

# --- The resource library missing ---------------------------------------------------
begin "library missing, info: no dialog, nothing written" "check yes"
machine win98
run_program "$tmp/alone" VXDetect_scripted.exe info
expect_status 1
expect_shown 0 0
expect_value "$TOOL" "Dont Show Warning" "<none>"

begin "library missing, NT unsupported: RC001" "press ok"
machine win7
run_program "$tmp/alone" VXDetect_scripted.exe
expect_status 0
expect_shown 0 1
expect_record "text=RC001"

# --- defer, released by a second start --------------------------------------------
begin "defer released by a second start" "check yes"
machine win98
(cd "$tmp/app" &&
    VXDETECT_DIALOG_SCRIPT="$(winpath "$script")" VXDETECT_DIALOG_RECORD="$(winpath "$record")" \
        wine_run 90 VXDetect_scripted.exe defer info) &
waiter=$!
wakeup="<none>"
for _ in $(seq 1 60); do
    wakeup="$(value_of "$RUNONCE" "VXDetect wakeup")"
    [[ $wakeup != "<none>" ]] && break
    sleep 0.5
done
[[ $wakeup == *"VXDetect_scripted.exe"*"defer info" ]] || fail "wake-up entry is '$wakeup'"
kill -0 "$waiter" 2>/dev/null || fail "the deferred instance did not wait"
expect_shown 0 0
run_program "$tmp/app" VXDetect_scripted.exe info
expect_status 0
wait "$waiter"
status=$?
expect_status 1
expect_shown 1 0
expect_value "$TOOL" "Dont Show Warning" 1

# --- A second instance while the release program shows its dialog, answered by keys ---
begin "second instance beside the release program; dialog answered with keys" "press ok"
machine win98
(cd "$tmp/app" && wine_run 90 VXDetect.exe info) &
shown=$!
window="$(timeout 30 xdotool search --sync --name '^Vexlumen Display Detection$' 2>/dev/null | head -n 1)"
if [[ -z $window ]]; then
    fail "the release program's dialog did not appear"
    kill "$shown" 2>/dev/null
else
    run_program "$tmp/app" VXDetect_scripted.exe info
    expect_status 0
    expect_shown 0 0
    kill -0 "$shown" 2>/dev/null || fail "the first instance ended when the second started"
    # OK has the focus: back to the check box, tick it, Enter presses OK.
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool key --delay 100 shift+Tab space Return
    wait "$shown"
    status=$?
    expect_status 1
    expect_value "$TOOL" "Dont Show Warning" 1
fi

report
echo "Wine scenarios: $failures failure(s)"
[[ $failures == 0 ]]
