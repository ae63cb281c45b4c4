#!/usr/bin/env bash
# End to end: the real curve under xvfb-run with openbox, driven with xdotool,
# checking that the calculator screens never mislead:
#   - the vertical-curve length follows the boxes while they are typed, with
#     no message taking the keys; the message comes when the box is left and
#     names the box in its detail line;
#   - a result of the speed screen goes stale ("[stale]" in the widget dump)
#     as soon as an input changes, and is current again after CALCULATE;
#   - the weighted-speed screen opens with the focus in its first input, so
#     the first Enter opens no other screen;
#   - the tables copy whole with their headings (Ctrl+C), read back from the
#     X clipboard with xclip as tab-separated text and as HTML.
#   screens_e2e.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=screens-e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"

if [ "${3:-}" = "--drive" ]; then
    work="$4"
    tab=$'\t'
    clipboard() { xclip -selection clipboard -o -t "${1:-UTF8_STRING}" 2> /dev/null | tr -d '\r'; }
    start_logged_in "$work"

    # ---- Vertical curve: typing never brings up a message.
    click_control MAINFORM Command2 # Vertical Curve
    vc=$(wait_window '^VERTICAL CURVE BETWEEN TWO GRADIENT$')
    xdotool windowactivate --sync "$vc"
    sleep 0.5
    click_control frmVERTCU Text2
    xdotool key --delay 80 End BackSpace BackSpace BackSpace
    sleep 0.5
    snapshot vc-emptied # fails on a message
    expect frmVERTCU Label13 ''
    xdotool type --delay 60 200
    sleep 0.5
    snapshot vc-retyped
    expect frmVERTCU Label13 '60.'
    expect frmVERTCU Text2 200
    # Left empty: the message, with the box in its detail line.
    xdotool key --delay 80 End BackSpace BackSpace BackSpace Tab
    sleep 1
    snapshot vc-left-empty --message-allowed
    grep -qF 'FALLING GRADIENT OF 1 IN is empty; it needs a number.' "$E2E_DUMP" ||
        fail "the message does not name the falling gradient"
    log "leaving the empty box names it"
    shot vc-message
    xdotool key Return # OK
    sleep 0.5
    xdotool type --delay 60 200
    xdotool key Return # Enter runs the table
    sleep 1
    snapshot vc-run
    expect frmVERTCU Label13 '60.'

    # ---- The RL table copies with its headings.
    click_control frmVERTCU List1
    xdotool key --clearmodifiers ctrl+c
    sleep 0.5
    clipboard > "$E2E_ARTEFACTS/vc-clipboard.txt"
    head -n 1 "$E2E_ARTEFACTS/vc-clipboard.txt" | grep -qxF "S.NO${tab}CHAINAGE (m)${tab}LENGTH FROM START (m)${tab}R.L (m)" ||
        fail "the copied table lacks its headings"
    grep -qxF "5${tab}1030.0${tab}59.999${tab}99.850" "$E2E_ARTEFACTS/vc-clipboard.txt" ||
        fail "the copied table lacks the end of the curve in columns"
    clipboard text/html > "$E2E_ARTEFACTS/vc-clipboard.html"
    grep -qF '<th>R.L (m)</th>' "$E2E_ARTEFACTS/vc-clipboard.html" || fail "no HTML table on the clipboard"
    log "the RL table copies as columns with headings, text and HTML"

    click_control frmVERTCU Command2 # MAIN MENU
    wait_window '^MIRASTEL$' 800 > /dev/null
    sleep 0.5

    # ---- Speed screen: results go stale when an input changes.
    click_control MAINFORM Command1 # Horizontal Curve
    wait_window '^SPEED ON HORIZONTAL CURVES$' > /dev/null
    click_control frmMPS cmdCALCULATE
    sleep 3.5 # the notice stays 2 seconds
    snapshot mps-calculated
    expect frmMPS Text16 102
    click_control frmMPS optMG
    snapshot mps-stale
    expect frmMPS Text16 '102 [stale]'
    expect frmMPS Text17 '165 [stale]'
    shot mps-stale
    click_control frmMPS cmdCALCULATE
    sleep 3.5
    snapshot mps-recalculated
    expect frmMPS Text16 100

    # ---- Weighted speed: the focus starts in the first input.
    click_control frmMPS optBG
    click_control frmMPS Option4 # CANT IS FIXED makes the button usable
    click_control frmMPS cmdWTSP
    wtsp=$(wait_window '^CALCULATION OF WEIGHTED AVERAGE SPEED')
    xdotool windowactivate --sync "$wtsp"
    sleep 0.5
    xdotool type --delay 30 "Goods Train"
    xdotool key Return # on to the number of trains, not the screen out of sight
    sleep 0.5
    snapshot wtsp-first-enter
    [ -z "$(window_id frmMINRAD)" ] || fail "the first Enter opened the minimum-radius screen"
    xdotool type --delay 30 10
    xdotool key Return; xdotool type --delay 30 4000
    xdotool key Return; xdotool type --delay 30 60
    xdotool key --delay 150 Return Return
    sleep 0.5
    snapshot wtsp-added
    expect frmWTSP Label10 60.
    expect frmWTSP lstINPUT "Goods Train\\t10\\t4000\\t60"
    shot wtsp
    click_control frmWTSP lstINPUT
    xdotool key --clearmodifiers ctrl+c
    sleep 0.5
    clipboard > "$E2E_ARTEFACTS/wtsp-clipboard.txt"
    printf 'Type of train\tNo of trains\tLoad (t)\tSpeed (km/h)\nGoods Train\t10\t4000\t60\n' |
        cmp -s - "$E2E_ARTEFACTS/wtsp-clipboard.txt" || fail "the train table did not copy as it shows"
    log "the train table copies as it shows"
    exit 0
fi

need_tools xvfb-run xdotool openbox xclip /usr/bin/import cmp
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.txt "$E2E_ARTEFACTS"/*.html
make_work_folder "$curve_bin"
drive_on_display 240 1024x768 "$curve_bin" "$E2E_ARTEFACTS"
