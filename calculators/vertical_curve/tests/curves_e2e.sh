#!/usr/bin/env bash
# End to end: the real curve under xvfb-run with a window manager, driven with
# xdotool.  Logs in, opens "Vertical Curve" from the main menu, runs the table
# of the initial inputs and saves it, then opens "Transition Curve", calculates
# the initial inputs and saves the layout.  Each report must equal the golden
# file of the core tests byte for byte (the figures of the screen's table and
# results), and no "SOLUTION NOT POSSIBLE" may come up.  Each report is then
# opened in the report window and printed to a CUPS PDF printer, whose PDF
# must hold the report's figures.  Screenshots, reports and PDFs go to the
# artefact folder.
#   curves_e2e.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../../scripts/lib/e2e.sh"
E2E_NAME=curves-e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"
golden_vc="$here/data/vc_initial_summit.txt"
golden_tl="$here/../../transition/tests/data/tl_initial_start.txt"

if [ "${4:-}" = "--drive" ]; then
    work="$5"
    printing="$3"
    # A message box is a window of the program's title that is neither the
    # main menu (800 wide) nor the login (360 wide).
    no_message() {
        local w width
        for w in $(windows_matching '^MIRASTEL$'); do
            read -r _ _ width _ < <(geometry "$w")
            case "$width" in 800|360) ;; *) fail "a message came up after $1";; esac
        done
    }
    # The report window shows the report; Ctrl+P prints it to the default
    # printer (the PDF printer), and the PDF's text must hold the figures.
    print_report() { # what figure...
        local what="$1" frame dialog
        shift
        frame=$(wait_window '^EDIT$')
        xdotool windowactivate --sync "$frame"
        sleep 1
        shot "$what-report-window"
        touch "$work/before-print"
        xdotool key --clearmodifiers ctrl+p
        dialog=$(wait_window '^Print$')
        xdotool windowactivate --sync "$dialog"
        sleep 1
        xdotool key --clearmodifiers Return
        wait_pdf "$work/before-print" "$E2E_ARTEFACTS/$what.pdf"
        pdftotext -layout "$E2E_ARTEFACTS/$what.pdf" "$E2E_ARTEFACTS/$what-pdf.txt"
        local figure
        for figure in "$@"; do
            grep -qF -- "$figure" "$E2E_ARTEFACTS/$what-pdf.txt" || fail "$what: the PDF lacks '$figure'"
        done
        log "$what: the printed report holds $*"
        # Closed, so that the next report opens in a window of its own.
        xdotool windowactivate --sync "$frame"
        xdotool key --clearmodifiers alt+F4
        sleep 1
    }
    answer_prompt() { # text
        sleep 1.5
        xdotool type --delay 30 "$1"
        xdotool key Return
        sleep 1
    }
    expect_report() { # golden what
        local deadline=$((SECONDS + 10))
        while ((SECONDS < deadline)) && ! cmp -s "$work/OUTPUT" "$1"; do sleep 0.5; done
        cp "$work/OUTPUT" "$E2E_ARTEFACTS/$2-OUTPUT" 2>/dev/null || fail "$2: no OUTPUT written"
        cmp "$work/OUTPUT" "$1" || fail "$2: OUTPUT differs from $(basename "$1")"
        log "$2: the report equals $(basename "$1")"
    }

    start_logged_in "$work"

    click_control MAINFORM Command2 # Vertical Curve
    vc=$(wait_window '^VERTICAL CURVE BETWEEN TWO GRADIENT$')
    xdotool windowactivate --sync "$vc"
    sleep 0.5
    xdotool key Return # Enter in a box runs the table
    sleep 1
    no_message "RUN"
    shot vertical-curve
    snapshot vertical-curve
    expect frmVERTCU Label13 '60.'
    expect frmVERTCU Text15 4000
    # The last row: station 5 at chainage 1030.0, 59.999 m along, level 99.850.
    shown frmVERTCU List1 | grep -qE '(^|\\n) *5 +1030\.0 +59\.999 +99\.850$' ||
        fail "List1 lacks the end of the curve"
    log "List1 ends at the end of the curve"
    click_control frmVERTCU Command5 # SAVE
    answer_prompt "DOWN MAIN KM 12"
    # SAVE says where it wrote the report.
    snapshot "" --message-allowed
    [ -n "$(window_showing "The report was written to \"$work/OUTPUT\".")" ] ||
        fail "SAVE did not say where it wrote the report"
    xdotool key Return
    sleep 0.5
    no_message "SAVE"
    expect_report "$golden_vc" vertical-curve
    if [ -n "$printing" ]; then
        click_control frmVERTCU Command6 # OPEN / PRINT
        print_report vertical-curve "DOWN MAIN KM 12" 970.0 99.700 1030.0 59.999 99.850
    fi

    click_control frmVERTCU Command2 # MAIN MENU
    wait_window '^MIRASTEL$' 800 > /dev/null
    sleep 0.5
    click_control MAINFORM cmdtl # Transition Curve
    tl=$(wait_window '^TRANSITION CURVE $')
    xdotool windowactivate --sync "$tl"
    sleep 0.5
    xdotool key Return # Enter in a box calculates
    sleep 3.5 # the notice stays 2 seconds
    no_message "CALCULATE"
    shot transition
    snapshot transition
    expect frmTL Text4 '621.550'
    expect frmTL Label11 '409.09 mm'
    expect frmTL Label13 '774.03'
    expect frmTL Label7 '1054.03'
    shown frmTL List1 | grep -qF '1 deg   02 min   29.86 sec' || fail "List1 lacks the last angle"
    log "List1 ends with the last angle"
    click_control frmTL Command3 # SAVE/PRINT
    answer_prompt "T-7 DOWN"
    no_message "SAVE/PRINT"
    expect_report "$golden_tl" transition
    if [ -n "$printing" ]; then
        print_report transition "T-7 DOWN" 409.09 774.027 1054 "29.86 sec"
    fi
    exit 0
fi

need_tools xvfb-run xdotool openbox /usr/bin/import cmp
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*-OUTPUT "$E2E_ARTEFACTS"/*.pdf "$E2E_ARTEFACTS"/*.txt
make_work_folder "$curve_bin"

# Printing needs a default printer (the CUPS PDF printer keeping its text).
printing=""
if command -v pdftotext > /dev/null && command -v lpstat > /dev/null && pdf_printer text; then
    printing=yes
else
    log "no default printer, the reports are not printed"
fi

drive_on_display 240 1024x768 "$curve_bin" "$E2E_ARTEFACTS" "$printing"
