#!/usr/bin/env bash
# End to end: stacking and focus under a real window manager (openbox on a
# 1024 x 768 Xvfb screen), as the window manager itself reports them
# (_NET_CLIENT_LIST_STACKING, _NET_ACTIVE_WINDOW):
#  - a click on the main menu's picture before login leaves the login screen
#    in front of the main menu;
#  - "SOLUTION NOT POSSIBLE" (speed screen, "OTHERS", "CALCULATE") comes up in
#    front of the please-wait notice and of every other window, and is the
#    active window; Enter answers it, and the notice does not stay behind;
#  - every window lies fully on the screen, and the speed screen's results
#    and buttons inside its window (no scrolling to read them).
#   e2e_stacking.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=stacking-e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"
screen_width=1024
screen_height=768

if [ "${3:-}" = "--drive" ]; then
    work="$4"
    # The program's windows as the window manager stacks them, bottom first,
    # and the one it has made active (decimal ids, as xdotool gives them).
    stacking() {
        xprop -root _NET_CLIENT_LIST_STACKING | tr ',' '\n' | grep -o '0x[0-9a-f]*' |
            while read -r id; do echo $((id)); done
    }
    active() { echo $(($(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*'))); }
    above() { # upper lower: the first is stacked above the second
        local order upper lower
        order=$(stacking)
        upper=$(grep -n -x "$1" <<< "$order" | cut -d: -f1)
        lower=$(grep -n -x "$2" <<< "$order" | cut -d: -f1)
        [ -n "$upper" ] && [ -n "$lower" ] && ((upper > lower))
    }
    on_screen() { # window what
        local x y width height
        read -r x y width height < <(geometry "$1")
        ((x >= 0 && y >= 0 && x + width <= screen_width && y + height <= screen_height)) ||
            fail "$2 lies partly off the screen: ${width}x$height at $x,$y"
        log "$2 lies on the screen: ${width}x$height at $x,$y"
    }

    start_window_manager
    start_curve "$work"
    login=$(wait_window '^MIRASTEL$' 360)
    menu=$(wait_window '^MIRASTEL$' 800)
    sleep 3 # the start-up pause takes no input
    on_screen "$login" "the login screen"
    on_screen "$menu" "the main menu"

    # A click on the main menu's picture, beside the login screen.
    read -r mx my _ _ < <(geometry "$menu")
    read -r lx _ _ _ < <(geometry "$login")
    ((lx - mx > 40)) || fail "no place on the main menu beside the login screen"
    xdotool mousemove --sync $((mx + 20)) $((my + 150)) click 1
    sleep 1
    shot login-after-menu-click
    above "$login" "$menu" || fail "a click on the main menu raised it over the login screen"
    log "the login screen stays in front of the main menu"

    log_in "$E2E_USER" "$E2E_PASSWORD"
    click_control MAINFORM Command1 # Horizontal Curve
    speed=$(wait_window '^SPEED ON HORIZONTAL CURVES$')
    on_screen "$speed" "the speed screen"
    # Its results and buttons can be read and pressed without scrolling.
    snapshot speed-screen
    read -r _ _ width height < <(geometry "$speed")
    for control in Text16 Text17 Text18 Text19 Text20 Text21 cmdCALCULATE Command5; do
        IFS=, read -r x y w h <<< "$(place_of frmMPS "$control")"
        [ -n "$x" ] && ((x >= 0 && y >= 0 && x + w <= width && y + h <= height)) ||
            fail "frmMPS $control (${w}x$h at $x,$y) lies outside the ${width}x$height window"
    done
    log "the speed screen's results and buttons lie inside its window"

    click_control frmMPS optOTHERS
    click_control frmMPS cmdCALCULATE
    message=""
    deadline=$((SECONDS + 15))
    while ((SECONDS < deadline)) && [ -z "$message" ]; do
        snapshot message --message-allowed
        message=$(window_showing "SOLUTION NOT POSSIBLE")
        [ -n "$message" ] || sleep 0.3
    done
    [ -n "$message" ] && [ "$message" != 0 ] || fail "no \"SOLUTION NOT POSSIBLE\" came up"
    sleep 0.5
    shot solution-not-possible
    on_screen "$message" "the message"
    [ "$(active)" = "$message" ] || fail "the message is not the active window (active: $(active))"
    for w in $(windows_matching ''); do
        [ "$w" = "$message" ] || above "$message" "$w" ||
            fail "window $w ($(xdotool getwindowname "$w")) is stacked over the message"
    done
    log "the message is in front of every window and active"

    xdotool key Return
    sleep 1
    snapshot after-message
    [ -z "$(window_showing "SOLUTION NOT POSSIBLE")" ] || fail "Enter did not answer the message"
    sleep 2 # past the notice's mandated pause
    snapshot after-notice
    ! grep -q $'^window\tfrmCAL\t' "$E2E_DUMP" || fail "the please-wait notice stayed up"
    grep -q $'^window\tfrmMPS\t' "$E2E_DUMP" || fail "the speed screen is gone"
    log "Enter answered the message; the notice is gone; the speed screen is back"
    exit 0
fi

need_tools xvfb-run xdotool xprop openbox /usr/bin/import
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.log "$E2E_ARTEFACTS"/*.txt
make_work_folder "$curve_bin"
drive_on_display 200 "${screen_width}x$screen_height" "$curve_bin" "$E2E_ARTEFACTS"
