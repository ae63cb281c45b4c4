#!/usr/bin/env bash
# End to end for curve.exe under Wine on Xvfb with openbox: logs in, opens
# "Horizontal Curve", computes the start-up worked example and reads its six
# figures back through the program's text dump; then writes a vertical-curve
# report ("OUTPUT") and opens it in the report window.  Screenshots, dumps
# and the report are kept in ARTEFACT_DIR.
#   scripts/e2e-windows-curve.sh BIN_DIR ARTEFACT_DIR
# BIN_DIR holds curve.exe, curve-hash-password.exe and the data files
# (build-windows/bin).  Exit 77 (skipped) when a tool is missing.
#
# On Windows the dump is asked for by a request file (CURVE_TEXT_DUMP plus
# ".request") instead of SIGUSR1, and the window ids in the dump are Windows
# handles: windows are found by their titles here.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib/e2e.sh"
E2E_NAME=e2e-windows
bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$(mkdir -p "$2" && readlink -f "$2")"

if [ "${3:-}" = "--drive" ]; then
    work="$4"
    # The dump on request (no signals on Windows).
    snapshot() { # [name] [--message-allowed]
        rm -f "$E2E_DUMP"
        touch "$E2E_DUMP.request"
        local _
        for _ in $(seq 1 100); do [ -s "$E2E_DUMP" ] && break; sleep 0.1; done
        [ -s "$E2E_DUMP" ] || fail "no widget-text dump"
        [ -z "${1:-}" ] || cp "$E2E_DUMP" "$E2E_ARTEFACTS/texts-$1.txt"
        if [ "${2:-}" != --message-allowed ] && grep -q "SOLUTION NOT" "$E2E_DUMP"; then
            fail "the program says $(grep -o 'SOLUTION NOT [A-Z]*' "$E2E_DUMP" | head -n 1)"
        fi
    }
    # The X window of a window in the dump: the visible one of its title,
    # the largest when several share it (the main menu and a message box).
    window_id() { # window-object-name
        local title w best="" area best_area=0 width height
        title=$(awk -F'\t' -v win="$1" '$1 == "window" && $2 == win { print $3; exit }' "$E2E_DUMP")
        [ -n "$title" ] || return 0
        for w in $(xdotool search --onlyvisible --name "^${title}\$" 2> /dev/null); do
            read -r _ _ width height < <(geometry "$w") || continue
            area=$((width * height))
            ((area > best_area)) && { best=$w; best_area=$area; }
        done
        echo "$best"
    }
    windows_matching() { # title-regex [width [height]]
        local w width height
        for w in $(xdotool search --onlyvisible --name "$1" 2> /dev/null); do
            read -r _ _ width height < <(geometry "$w") || continue
            [ -z "${2:-}" ] || [ "$width" = "$2" ] || continue
            [ -z "${3:-}" ] || [ "$height" = "$3" ] || continue
            echo "$w"
        done
        return 0
    }

    # The login by keyboard (see log_in).
    E2E_LOGIN_BY_KEYS=1

    # The faces a Windows desktop has, from this machine's fonts: Wine has
    # neither "Courier New", the fixed-pitch face of the reports and tables,
    # nor the dialog faces (it would draw them in a serif face).
    replace_face() { # face by
        wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$1" /d "$2" /f > /dev/null 2>&1 || true
    }
    for face in "Courier New" "Courier"; do replace_face "$face" "DejaVu Sans Mono"; done
    for face in "Segoe UI" "MS Shell Dlg" "MS Shell Dlg 2" "Arial"; do replace_face "$face" "DejaVu Sans"; done

    start_window_manager
    E2E_DUMP="$work/texts.txt"
    dump_windows=$(winepath -w "$E2E_DUMP")
    (cd "$work" && CURVE_TEXT_DUMP="$dump_windows" exec wine ./curve.exe) \
        > "$E2E_ARTEFACTS/curve.log" 2>&1 &
    E2E_PID=$!
    at_exit "kill $E2E_PID 2>/dev/null; wineserver -k 2>/dev/null"

    log_in e2e-user "e2e password"
    shot menu
    click_control MAINFORM Command1 # Horizontal Curve
    wait_window '^SPEED ON HORIZONTAL CURVES$' > /dev/null
    click_control frmMPS cmdCALCULATE
    sleep 3.5 # the notice stays 2 seconds
    shot speed-screen
    snapshot speed-screen
    for expected in Text16=102 Text17=165 Text18=134 Text19=85 Text20=75 Text21=NONE; do
        expect frmMPS "${expected%%=*}" "${expected#*=}"
    done

    # A report: the vertical curve's table saved as OUTPUT, then opened.
    xdotool key --clearmodifiers alt+F4 # back to the main menu
    sleep 1
    click_control MAINFORM Command2 # Vertical Curve
    vc=$(wait_window '^VERTICAL CURVE BETWEEN TWO GRADIENT$')
    xdotool windowactivate --sync "$vc"
    sleep 0.5
    xdotool key Return # Enter in a box runs the table
    sleep 1
    click_control frmVERTCU Command5 # SAVE
    sleep 1.5
    xdotool type --delay 30 "DOWN MAIN KM 12"
    xdotool key Return
    for _ in $(seq 1 50); do [ -s "$work/OUTPUT" ] && break; sleep 0.2; done
    cp "$work/OUTPUT" "$E2E_ARTEFACTS/OUTPUT" 2> /dev/null || fail "no OUTPUT written"
    # SAVE says where it wrote the report.
    sleep 1
    snapshot saved --message-allowed
    grep -q 'The report was written to' "$E2E_DUMP" || fail "SAVE does not say where the report went"
    xdotool key Return
    sleep 0.5
    golden="$here/../calculators/vertical_curve/tests/data/vc_initial_summit.txt"
    cmp "$work/OUTPUT" "$golden" || fail "OUTPUT differs from $(basename "$golden")"
    log "OUTPUT equals $(basename "$golden")"
    click_control frmVERTCU Command6 # OPEN / PRINT
    frame=$(wait_window '^EDIT')
    xdotool windowactivate --sync "$frame" || true
    sleep 1.5
    shot report-window
    snapshot report-window --message-allowed
    grep -q 'DOWN MAIN KM 12' "$E2E_DUMP" || fail "the report window does not show the report"
    log "the report window shows the report"
    exit 0
fi

need_tools xvfb-run xdotool openbox wine winepath /usr/bin/import
[ -f "$bin/curve.exe" ] || { log "no $bin/curve.exe"; exit 1; }
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.log "$E2E_ARTEFACTS"/*.txt "$E2E_ARTEFACTS"/OUTPUT
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX="$(mktemp -d)/wine"
    export WINEPREFIX
    at_exit "rm -rf '$(dirname "$WINEPREFIX")'"
fi
timeout 120 wineboot -i > /dev/null 2>&1 || { log "Wine cannot start here, skipped"; exit 77; }

# The program's folder as the ZIP lays it out, with an accounts file of its own.
folder="$(mktemp -d)"
at_exit "rm -rf '$folder'"
cp "$bin"/curve.exe "$bin"/credits.conf "$bin"/help2.txt "$folder/"
hash() { printf '%s\n' "$1" | wine "$bin/curve-hash-password.exe" | tr -d '\r'; }
{
    echo "user:e2e-user"
    echo "password:$(hash "e2e password")"
} > "$folder/curve-accounts.conf"
timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$bin" "$E2E_ARTEFACTS" --drive "$folder"
