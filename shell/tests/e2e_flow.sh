#!/usr/bin/env bash
# End to end under a real window manager (openbox on a 1024 x 768 Xvfb screen):
#  - a click on the main menu's picture during the start-up pause leaves the
#    keyboard with the login: the name and password typed afterwards, with no
#    click on the login, log in;
#  - the weighted-speed APPLY unticks the speed screen's "Unrestricted" boxes
#    of the speeds it writes;
#  - when the last window goes away by a button that only hides it (HELP's
#    CLOSE after the vertical-curve screen was closed by its frame; a
#    tutorial's BACK after the speed screen was), the main menu comes back.
#   e2e_flow.sh CURVE_BINARY ARTEFACT_DIR
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=flow-e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"

if [ "${3:-}" = "--drive" ]; then
    work="$4"
    active() { echo $(($(xprop -root _NET_ACTIVE_WINDOW | grep -o '0x[0-9a-f]*'))); }
    # Waits until a window of the program (by object name) is up, or gone.
    wait_object() { # name [gone]
        local deadline=$((SECONDS + 30))
        while ((SECONDS < deadline)); do
            snapshot "" --message-allowed
            if grep -q $'^window\t'"$1"$'\t' "$E2E_DUMP"; then
                [ "${2:-}" != gone ] && return 0
            else
                [ "${2:-}" = gone ] && return 0
            fi
            sleep 0.3
        done
        fail "window $1 is ${2:-not up}"
    }
    # Closes a window through the window manager, as its frame's close button does.
    close_by_frame() { # window-object-name
        local id
        snapshot "" --message-allowed
        id=$(window_id "$1")
        [ -n "$id" ] || fail "no window $1 to close"
        xdotool windowactivate --sync "$id"
        xdotool key --clearmodifiers alt+F4
        wait_object "$1" gone
        log "$1 closed through the window manager"
    }
    type_into() { # window control text
        click_control "$1" "$2"
        xdotool key ctrl+a
        xdotool type --delay 30 "$3"
    }

    start_window_manager
    start_curve "$work"
    login=$(wait_window '^MIRASTEL$' 360)
    menu=$(wait_window '^MIRASTEL$' 800)

    # Login focus: a click on the picture while the start-up pause runs.
    read -r mx my _ _ < <(geometry "$menu")
    xdotool mousemove --sync $((mx + 20)) $((my + 150)) click 1
    sleep 3 # past the pause
    shot login-after-picture-click
    [ "$(active)" = "$login" ] || fail "the login lost the keyboard to the main menu (active: $(active))"
    xdotool type --delay 30 "$E2E_USER"
    snapshot login-typed
    expect frmPASS Text1 "$E2E_USER"
    # Once more after the pause, then the password without touching the login.
    xdotool mousemove --sync $((mx + 20)) $((my + 150)) click 1
    sleep 1
    [ "$(active)" = "$login" ] || fail "the login lost the keyboard to the main menu (active: $(active))"
    xdotool key Tab
    xdotool type --delay 30 "$E2E_PASSWORD"
    xdotool key Return
    wait_window '^MIRASTEL$' 800 > /dev/null
    sleep 0.5
    snapshot logged-in
    [ -n "$(shown MAINFORM Command1)" ] || fail "the login did not unlock the main menu"
    log "the login kept the keyboard through clicks on the picture"

    # APPLY into a speed screen whose speeds are "Unrestricted" (its start).
    click_control MAINFORM Command1 # Horizontal Curve
    wait_window '^SPEED ON HORIZONTAL CURVES$' > /dev/null
    snapshot speed-start
    [[ "$(shown frmMPS Check1)" == *"[x]" ]] || fail "the sectional speed does not start Unrestricted"
    click_control frmMPS Option4 # CANT IS FIXED
    click_control frmMPS cmdWTSP
    wait_window '^CALCULATION OF WEIGHTED AVERAGE SPEED' > /dev/null
    add_train() { # type number load speed
        type_into frmWTSP Combo2 "$1"
        type_into frmWTSP Text1 "$2"
        type_into frmWTSP Text2 "$3"
        type_into frmWTSP Text4 "$4"
        click_control frmWTSP cmdADD
    }
    add_train "Mail/Express" 10 1000 100
    add_train "Goods Train" 20 4000 50
    snapshot wtsp
    expect frmWTSP Label4_1 100.
    expect frmWTSP Label4_2 50.
    click_control frmWTSP Command1 # APPLY
    snapshot applied
    expect frmMPS Text1 100
    expect frmMPS Text2 50
    for check in Check1 Check2; do
        [[ "$(shown frmMPS $check)" != *"[x]" ]] || fail "APPLY left frmMPS $check ticked"
    done
    log "APPLY unticked both Unrestricted boxes"
    shot applied

    # The last window hidden by a button: the vertical curve's HELP.
    click_control frmWTSP Command5 # CLOSE (hides it)
    click_control frmMPS Command1  # MAIN MENU
    wait_window '^MIRASTEL$' 800 > /dev/null
    close_by_frame frmMPS
    click_control MAINFORM Command2 # Vertical Curve
    wait_window '^VERTICAL CURVE BETWEEN TWO GRADIENT$' > /dev/null
    click_control frmVERTCU Command3 # HELP
    wait_object frmHELP
    snapshot
    ! grep -q $'^window\tMAINFORM\t' "$E2E_DUMP" || fail "the main menu is up too early"
    close_by_frame frmVERTCU
    click_control frmHELP Command1 # CLOSE
    wait_window '^MIRASTEL$' 800 > /dev/null
    shot menu-after-help
    log "HELP's CLOSE as the last window brought back the main menu"

    # The same through a tutorial's BACK.
    click_control MAINFORM Command1 # Horizontal Curve
    wait_window '^SPEED ON HORIZONTAL CURVES$' > /dev/null
    click_control frmMPS Command5 # HOW TO USE
    wait_object frmh1
    close_by_frame frmMPS
    click_control frmh1 text=BACK
    wait_window '^MIRASTEL$' 800 > /dev/null
    log "the tutorial's BACK as the last window brought back the main menu"
    exit 0
fi

need_tools xvfb-run xdotool xprop openbox /usr/bin/import
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*.png "$E2E_ARTEFACTS"/*.log "$E2E_ARTEFACTS"/*.txt
make_work_folder "$curve_bin"
drive_on_display 250 1024x768 "$curve_bin" "$E2E_ARTEFACTS"
