#!/usr/bin/env bash
# End to end: the real curve under xvfb-run, driven with xdotool, from the
# speed screen to the minimum-radius and weighted-speed screens.  Computes the
# broad-gauge minimum radius (1163 m) and the two-train weighted speed (57.74
# km/h, cant 76.47 mm) entered with the keyboard, APPLY into the speed screen
# and PRINT into "OUTPUT", and reads every figure back off the screens (the
# program's widget-text dump) and out of the report file.
#   e2e_radius_weighted.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"

if [ "${3:-}" = "--drive" ]; then
    # No window manager: the windows sit where the program puts them.
    work="$4"
    start_curve "$work"
    log_in "$E2E_USER" "$E2E_PASSWORD"
    click_control MAINFORM Command1 # Horizontal Curve
    wait_window '^SPEED ON HORIZONTAL CURVES$' > /dev/null

    # The RADIUS frame's double-click (on its caption row): the minimum
    # radius of the broad gauge.
    click_control frmMPS Frame4 2 300 6
    wait_window '' 800 585 > /dev/null
    click_control frmMINRAD cmdCALCULATE
    snapshot minrad
    expect frmMINRAD Text3 1163
    expect frmMINRAD Text17 125
    expect frmMINRAD Text18 129
    expect frmMINRAD Text19 82
    expect frmMINRAD Text20 75
    shot minrad
    click_control frmMINRAD Command1 # BACK

    # A fixed cant with a known radius makes the weighted-speed button usable.
    click_control frmMPS Option4     # CANT IS FIXED
    click_control frmMPS cmdWTSP
    wait_window '^CALCULATION OF WEIGHTED AVERAGE SPEED' > /dev/null
    snapshot
    expect frmWTSP Label4_0 600.
    # The keyboard chain from the first focus, which rests in the type of train.
    xdotool type --delay 30 "Mail/Express"
    xdotool key Return; xdotool type --delay 30 10
    xdotool key Return; xdotool type --delay 30 1000
    xdotool key Return; xdotool type --delay 30 100
    xdotool key --delay 150 Return Return
    xdotool key ctrl+a; xdotool type --delay 30 "Goods Train"
    xdotool key Return; xdotool type --delay 30 20
    xdotool key Return; xdotool type --delay 30 4000
    xdotool key Return; xdotool type --delay 30 50
    xdotool key --delay 150 Return Return
    sleep 0.5
    snapshot
    expect frmWTSP Label10 57.74
    expect frmWTSP Label11 76.47
    expect frmWTSP Label4_1 100.
    expect frmWTSP Label4_2 50.
    expect frmWTSP Text5 76.47
    [ "$(shown frmWTSP lstINPUT | grep -o '\\n' | wc -l)" = 1 ] || fail "lstINPUT does not hold two rows"
    shot wtsp

    click_control frmWTSP Command1   # APPLY
    snapshot
    expect frmMPS Text15 76.47
    expect frmMPS Text1 100
    expect frmMPS Text2 50

    click_control frmWTSP Command4   # PRINT
    for _ in $(seq 1 30); do [ -s "$work/OUTPUT" ] && break; sleep 0.2; done
    cp "$work/OUTPUT" "$E2E_ARTEFACTS/OUTPUT" 2>/dev/null || fail "no OUTPUT"
    for line in '"                    WEIGHTED SPEED IN KMPH    57.74"' \
                '"                   EQUILIBRUM CANT IN MM   76.47"' \
                '"                    ADOPTED CAN IN MM    76.47"' \
                '"                    RADIUS IN M   600."' \
                '"                    MAXIMUM SPEED  IN KMPH  100."' \
                '"                    MIN SPEED  IN KMPH 50."'; do
        tr -d '\r' < "$work/OUTPUT" | grep -qxF "$line" || fail "OUTPUT lacks $line"
    done
    [ "$(grep -c 'Mail/Express\|Goods Train' "$work/OUTPUT")" = 2 ] || fail "OUTPUT lacks the two rows"
    log "OUTPUT holds the two rows and the figures"
    exit 0
fi

need_tools xvfb-run xdotool /usr/bin/import
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.log "$E2E_ARTEFACTS"/*.txt "$E2E_ARTEFACTS"/OUTPUT
make_work_folder "$curve_bin"
drive_on_display 200 1280x1024 "$curve_bin" "$E2E_ARTEFACTS"
