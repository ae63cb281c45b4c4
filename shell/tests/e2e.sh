#!/usr/bin/env bash
# End to end: the real curve under xvfb-run, driven with xdotool.  Logs in,
# opens "Horizontal Curve", presses "CALCULATE", reads the figures the screen
# shows, keeps a screenshot, presses "PRINT" with a CUPS PDF printer as the
# default printer and checks that a one-page PDF of the screen arrives.
#   e2e.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools or a printer cannot be had.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"

if [ "${3:-}" = "--drive" ]; then
    # No window manager: the windows sit where the program puts them.
    folder="$4"
    start_curve "$folder"
    log_in "$E2E_USER" "$E2E_PASSWORD"
    click_control MAINFORM Command1 # Horizontal Curve
    wait_window '^SPEED ON HORIZONTAL CURVES$' > /dev/null
    click_control frmMPS cmdCALCULATE # CALCULATE
    sleep 3.5                       # the notice stays 2 seconds
    shot speed-screen
    snapshot speed-screen
    # The start-up example: maximum speed, cant, desirable and minimum
    # transition, cant deficiency and excess.
    for expected in Text16=102 Text17=165 Text18=134 Text19=85 Text20=75 Text21=NONE; do
        expect frmMPS "${expected%%=*}" "${expected#*=}"
    done
    touch "$folder/before-print"
    click_control frmMPS Command3   # PRINT
    wait_pdf "$folder/before-print" "$E2E_ARTEFACTS/speed-screen.pdf"
    pages=$(pdf_pages "$E2E_ARTEFACTS/speed-screen.pdf")
    log "PDF with $pages page(s)"
    [ "$pages" = "1" ] || fail "expected one page"
    exit 0
fi

need_tools xvfb-run xdotool pdfinfo /usr/bin/import lpstat
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.pdf "$E2E_ARTEFACTS"/*.log "$E2E_ARTEFACTS"/*.txt
make_work_folder "$curve_bin"
pdf_printer || { log "no default printer and no way to set one up here, skipped"; exit 77; }
drive_on_display 200 1280x1024 "$curve_bin" "$E2E_ARTEFACTS"
