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

curve_bin="$(readlink -f "$1")"
artefacts="$2"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
golden_vc="$here/data/vc_initial_summit.txt"
golden_tl="$here/../../transition/tests/data/tl_initial_start.txt"
mkdir -p "$artefacts"

if [ "${3:-}" = "--drive" ]; then
    work="$4"
    printing="${5:-}"
    log() { echo "curves-e2e: $*" >&2; }
    fail() { log "$*"; /usr/bin/import -window root "$artefacts/failure.png" || true; exit 1; }
    size_of() { # window -> WIDTH HEIGHT
        eval "$(xdotool getwindowgeometry --shell "$1")"
        echo "$WIDTH $HEIGHT"
    }
    wait_window() { # title-regex [width]
        local deadline=$((SECONDS + 45)) w width
        while ((SECONDS < deadline)); do
            for w in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
                read -r width _ < <(size_of "$w")
                if [ -z "${2:-}" ] || [ "$width" = "$2" ]; then echo "$w"; return 0; fi
            done
            sleep 0.3
        done
        fail "no window '$1' ${2:-}"
    }
    click() { # window x y (inside the window)
        xdotool mousemove --window "$1" "$2" "$3" click 1
        sleep 0.5
    }
    # The buttons of the calculators stand in one row of equal buttons along
    # the bottom of the window: press number $2 of $3.
    press_in_row() { # window index count
        local width height
        read -r width height < <(size_of "$1")
        click "$1" $((9 + (2 * $2 + 1) * (width - 18) / (2 * $3))) $((height - 22))
    }
    # A message box is a window of the program's title that is neither the
    # main menu (800 wide) nor the login (360 wide).
    no_message() {
        local w width
        for w in $(xdotool search --onlyvisible --name '^MIRASTEL$' 2>/dev/null); do
            read -r width _ < <(size_of "$w")
            case "$width" in 800|360) ;; *) fail "a message came up after $1";; esac
        done
    }
    # The texts of every control on screen, one control a line, when the
    # program writes them on SIGUSR1; without that, the figures are read from
    # the reports alone.
    dump="$work/texts.txt"
    snapshot() {
        # A program without the dump would end on the signal.
        if ! grep -qa CURVE_TEXT_DUMP "$work/curve"; then
            log "no widget-text dump in this program: figures from the reports only"; return 1
        fi
        rm -f "$dump"
        kill -USR1 "$curve_pid"
        for _ in $(seq 1 30); do [ -s "$dump" ] && break; sleep 0.1; done
        [ -s "$dump" ] || fail "no widget-text dump"
        sleep 0.2
        cp "$dump" "$artefacts/texts-$1.txt"
        if grep -q "SOLUTION NOT POSSIBLE" "$dump"; then fail "the program says SOLUTION NOT POSSIBLE"; fi
    }
    expect() { # control text
        grep -qE "(^|[^A-Za-z0-9_])$1([^A-Za-z0-9_]).*[^A-Za-z0-9.]$2\$|(^|[^A-Za-z0-9_])$1([^A-Za-z0-9_]).*\"$2\"" "$dump" ||
            fail "$1 does not show $2: $(grep -E "(^|[^A-Za-z0-9_])$1([^A-Za-z0-9_])" "$dump" | head -3)"
        log "$1 shows $2"
    }
    # The report window shows the report; Ctrl+P prints it to the default
    # printer (the PDF printer), and the PDF's text must hold the figures.
    print_report() { # what figure...
        local what="$1" frame pdf dialog
        shift
        frame=$(wait_window '^EDIT$')
        xdotool windowactivate --sync "$frame"
        sleep 1
        /usr/bin/import -window root "$artefacts/$what-report-window.png"
        touch "$work/before-print"
        xdotool key --clearmodifiers ctrl+p
        dialog=$(wait_window '^Print$')
        xdotool windowactivate --sync "$dialog"
        sleep 1
        xdotool key --clearmodifiers Return
        local deadline=$((SECONDS + 90))
        while ((SECONDS < deadline)); do
            pdf=$(find "$HOME/PDF" /root/PDF /var/spool/cups-pdf -name '*.pdf' -newer "$work/before-print" \
                  2>/dev/null | head -n 1 || true)
            [ -n "$pdf" ] && break
            sleep 1
        done
        [ -n "$pdf" ] || fail "$what: no PDF arrived"
        sleep 1 # let the writer finish
        mv "$pdf" "$artefacts/$what.pdf"
        pdftotext -layout "$artefacts/$what.pdf" "$artefacts/$what-pdf.txt"
        local figure
        for figure in "$@"; do
            grep -qF -- "$figure" "$artefacts/$what-pdf.txt" || fail "$what: the PDF lacks '$figure'"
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
        cp "$work/OUTPUT" "$artefacts/$2-OUTPUT" 2>/dev/null || fail "$2: no OUTPUT written"
        cmp "$work/OUTPUT" "$1" || fail "$2: OUTPUT differs from $(basename "$1")"
        log "$2: the report equals $(basename "$1")"
    }

    # The window manager first: windows mapped while it starts up may be missed.
    openbox > /dev/null 2>&1 &
    wm_pid=$!
    sleep 2
    (cd "$work" && CURVE_TEXT_DUMP="$dump" exec ./curve) > "$artefacts/curve.log" 2>&1 &
    curve_pid=$!
    trap 'kill "$curve_pid" "$wm_pid" 2>/dev/null || true' EXIT

    login=$(wait_window '^MIRASTEL$' 360)
    sleep 3 # the start-up pause takes no input
    xdotool windowactivate --sync "$login"
    xdotool type --delay 30 "e2e-user" # the focus starts in the user name
    xdotool key Tab
    xdotool type --delay 30 "e2e password"
    xdotool key Return
    menu=$(wait_window '^MIRASTEL$' 800)
    sleep 0.5

    click "$menu" 727 117 # Vertical Curve
    vc=$(wait_window '^VERTICAL CURVE BETWEEN TWO GRADIENT$')
    xdotool windowactivate --sync "$vc"
    sleep 0.5
    xdotool key Return # Enter in a box runs the table
    sleep 1
    no_message "RUN"
    /usr/bin/import -window root "$artefacts/vertical-curve.png"
    if snapshot vertical-curve; then
        expect Label13 '60\.'
        expect Text15 4000
        # The last row: station 5 at chainage 1030.0, 59.999 m along, level 99.850.
        grep -qE '(^|\\n|[[:space:]])5 +1030\.0 +59\.999 +99\.850($|\\n)' "$dump" ||
            fail "List1 lacks the end of the curve"
        log "List1 ends at the end of the curve"
    fi
    press_in_row "$vc" 1 7 # SAVE
    answer_prompt "DOWN MAIN KM 12"
    no_message "SAVE"
    expect_report "$golden_vc" vertical-curve
    if [ -n "$printing" ]; then
        press_in_row "$vc" 2 7 # OPEN / PRINT
        print_report vertical-curve "DOWN MAIN KM 12" 970.0 99.700 1030.0 59.999 99.850
    fi

    press_in_row "$vc" 6 7 # MAIN MENU
    menu=$(wait_window '^MIRASTEL$' 800)
    sleep 0.5
    click "$menu" 727 162 # Transition Curve
    tl=$(wait_window '^TRANSITION CURVE $')
    xdotool windowactivate --sync "$tl"
    sleep 0.5
    xdotool key Return # Enter in a box calculates
    sleep 3.5 # the notice stays 2 seconds
    no_message "CALCULATE"
    /usr/bin/import -window root "$artefacts/transition.png"
    if snapshot transition; then
        expect Text4 '621\.550'
        expect Label11 '409\.09 mm'
        expect Label13 '774\.03'
        expect Label7 '1054\.03'
        grep -qF '1 deg   02 min   29.86 sec' "$dump" || fail "List1 lacks the last angle"
        log "List1 ends with the last angle"
    fi
    press_in_row "$tl" 1 5 # SAVE/PRINT
    answer_prompt "T-7 DOWN"
    no_message "SAVE/PRINT"
    expect_report "$golden_tl" transition
    if [ -n "$printing" ]; then
        print_report transition "T-7 DOWN" 409.09 774.027 1054 "29.86 sec"
    fi
    exit 0
fi

for tool in xvfb-run xdotool openbox /usr/bin/import cmp; do
    command -v "$tool" > /dev/null || { echo "curves-e2e: $tool missing, skipped"; exit 77; }
done

work="$(mktemp -d)"
cupsd_pid=""
added_printer=""
cleanup() {
    [ -n "$added_printer" ] && lpadmin -x PDF 2>/dev/null || true
    if [ -n "$cupsd_pid" ]; then kill "$cupsd_pid" 2>/dev/null || true; wait "$cupsd_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
rm -f "$artefacts"/*.png "$artefacts"/*-OUTPUT "$artefacts"/*.pdf "$artefacts"/*.txt

# The program beside an accounts file of its own, as it is installed.
cp "$curve_bin" "$work/curve"
hash_tool="$(dirname "$curve_bin")/curve-hash-password"
{
    echo "user:e2e-user"
    echo "password:$(printf '%s\n' 'e2e password' | "$hash_tool")"
} > "$work/curve-accounts.conf"

# Printing needs the report window in the program and a default printer: the
# CUPS PDF printer, with a scheduler of our own when none runs.
printing=""
if [ "$(nm -C "$curve_bin" 2>/dev/null | grep -c 'frmMain::frmMain')" != 0 ] &&
    command -v pdftotext > /dev/null && command -v lpstat > /dev/null; then
    if ! lpstat -d 2>/dev/null | grep -q '^system default destination:' &&
        [ "$(id -u)" -eq 0 ] && command -v cupsd > /dev/null; then
        if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
            cupsd -f & cupsd_pid=$!
            for _ in $(seq 1 40); do lpstat -r 2>/dev/null | grep -q 'is running' && break; sleep 0.5; done
        fi
        timeout 30 lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
        timeout 30 lpadmin -d PDF
        added_printer=yes
    fi
    default_printer=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
    if [ -n "$default_printer" ]; then
        printing=yes
        # The PDF keeps its text only when cairo makes the PostScript stage.
        if lpstat -v "$default_printer" 2>/dev/null | grep -q 'cups-pdf:'; then
            timeout 30 lpadmin -p "$default_printer" -o pdftops-renderer-default=pdftocairo
        fi
    else
        echo "curves-e2e: no default printer, the reports are not printed"
    fi
fi

export XDG_CONFIG_HOME="$work/config"
timeout 240 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$curve_bin" "$artefacts" --drive "$work" "$printing"
