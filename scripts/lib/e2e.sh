# Shared by the end-to-end scripts, which drive the real programs on an X
# display with xdotool and read what the user reads through the program's
# widget-text dump (CURVE_TEXT_DUMP, see platform/text_dump.h).  Source it,
# then set:
#   E2E_NAME       the prefix of the script's messages
#   E2E_ARTEFACTS  the folder for screenshots, dumps and PDFs
# Driving the program also needs, once it runs:
#   E2E_DUMP       the file the program writes its dump into
#   E2E_PID        the program's process (the one to signal)

# A failure inside a command substitution (window=$(wait_window ...)) ends
# the script too.
shopt -s inherit_errexit

log() { echo "${E2E_NAME:-e2e}: $*" >&2; }

# Ends the script as failed, with a screenshot of the display when there is one.
fail() {
    log "FAILED: $*"
    if [ -n "${DISPLAY:-}" ] && [ -n "${E2E_ARTEFACTS:-}" ]; then
        /usr/bin/import -window root "$E2E_ARTEFACTS/failure.png" 2> /dev/null || true
        log "the screen is in $E2E_ARTEFACTS/failure.png"
    fi
    exit 1
}

# Commands run when the script ends, the last one added first.
_e2e_exit_commands=()
_e2e_run_exit_commands() {
    local command
    for command in "${_e2e_exit_commands[@]}"; do eval "$command" || true; done
}
at_exit() { # command
    _e2e_exit_commands=("$1" "${_e2e_exit_commands[@]}")
    trap _e2e_run_exit_commands EXIT
}

# Exit 77 (skipped) when a tool is missing.
need_tools() { # tool...
    local tool
    for tool in "$@"; do
        command -v "$tool" > /dev/null || { log "$tool missing, skipped"; exit 77; }
    done
}

# ---------------------------------------------------------------- set-up

# An end-to-end script runs twice: first to set up (its tools, its artefact
# folder, a work folder) and to start itself again on an X display of its own
# with "--drive WORK" after its arguments (drive_on_display); then, on that
# display, to drive the program, mostly logged in as the test user
# (start_logged_in).
E2E_USER=e2e-user
E2E_PASSWORD="e2e password"

# The work folder $work, removed when the script ends: with a curve binary,
# the program's folder with the test user's accounts file (program_folder);
# the program's settings go into it too.
make_work_folder() { # [curve-binary]
    if [ -n "${1:-}" ]; then
        work=$(program_folder "$1" "$E2E_USER" "$E2E_PASSWORD")
    else
        work=$(mktemp -d)
    fi
    at_exit "rm -rf '$work'"
    export XDG_CONFIG_HOME="$work/config"
}

# Starts this script again on an X display of its own (WIDTHxHEIGHT), with
# the arguments given and then "--drive $work", and ends it after SECONDS.
drive_on_display() { # seconds WIDTHxHEIGHT argument...
    local seconds="$1" size="$2"
    shift 2
    timeout "$seconds" xvfb-run -a -s "-screen 0 ${size}x24" "$0" "$@" --drive "$work"
}

# A folder with the program beside an accounts file of its own, as it is
# installed.  With a databank password the standards editor opens with it.
program_folder() { # curve-binary user password [databank-password] -> folder
    local folder hash_tool
    folder="$(mktemp -d)"
    cp "$1" "$folder/curve"
    hash_tool="$(dirname "$1")/curve-hash-password"
    {
        echo "user:$2"
        echo "password:$(printf '%s\n' "$3" | "$hash_tool")"
        [ -z "${4:-}" ] || echo "databank:$(printf '%s\n' "$4" | "$hash_tool")"
    } > "$folder/curve-accounts.conf"
    echo "$folder"
}

# A default printer: the CUPS PDF printer, with a scheduler of our own when
# none runs.  Returns 1 when there is none and none can be set up here.  With
# "text", the PDF printer keeps the printed text readable by pdftotext: its
# PostScript stage is then made by cairo (the default Ghostscript stage turns
# letters into outlines); only that printer's renderer is changed.
pdf_printer() { # [text]
    if ! lpstat -d 2> /dev/null | grep -q '^system default destination:'; then
        [ "$(id -u)" -eq 0 ] && command -v cupsd > /dev/null || return 1
        if ! lpstat -r 2> /dev/null | grep -q 'is running'; then
            cupsd -f &
            at_exit "kill $! 2>/dev/null; wait $! 2>/dev/null"
            local _
            for _ in $(seq 1 40); do lpstat -r 2> /dev/null | grep -q 'is running' && break; sleep 0.5; done
        fi
        timeout 30 lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
        timeout 30 lpadmin -d PDF
        at_exit "lpadmin -x PDF 2>/dev/null"
    fi
    if [ "${1:-}" = text ]; then
        local printer
        printer=$(lpstat -d 2> /dev/null | sed -n 's/^system default destination: //p')
        if lpstat -v "$printer" 2> /dev/null | grep -q 'cups-pdf:'; then
            timeout 30 lpadmin -p "$printer" -o pdftops-renderer-default=pdftocairo
        fi
    fi
    return 0
}

# The PDF the PDF printer writes after the marker file was made, moved to dest.
wait_pdf() { # marker dest
    local deadline=$((SECONDS + 90)) pdf=""
    while ((SECONDS < deadline)); do
        pdf=$(find "$HOME/PDF" /root/PDF /var/spool/cups-pdf -name '*.pdf' -newer "$1" \
              2> /dev/null | head -n 1 || true)
        [ -n "$pdf" ] && break
        sleep 1
    done
    [ -n "$pdf" ] || fail "no PDF arrived"
    sleep 1 # let the writer finish
    mv "$pdf" "$2"
}

pdf_pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }

# ---------------------------------------------------------------- the display

# The window manager, started before the program: windows mapped while it
# starts up may be missed.
start_window_manager() {
    openbox > "${E2E_ARTEFACTS:-/tmp}/openbox.log" 2>&1 &
    at_exit "kill $! 2>/dev/null"
    sleep 2
}

# curve from its folder, writing its dump into E2E_DUMP on SIGUSR1.
start_curve() { # folder [wrapper command...]
    local folder="$1"
    shift
    E2E_DUMP="${E2E_DUMP:-$folder/texts.dump}"
    (cd "$folder" && CURVE_TEXT_DUMP="$E2E_DUMP" exec "$@" ./curve) > "$E2E_ARTEFACTS/curve.log" 2>&1 &
    E2E_PID=$!
    at_exit "kill $E2E_PID 2>/dev/null"
}

geometry() { # window -> X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$X $Y $WIDTH $HEIGHT"
}

# The visible windows whose title matches (any window of curve when the title
# is empty) and, when given, of that width and height.
windows_matching() { # title-regex [width [height]]
    local w width height
    local -a search=(--name "$1")
    [ -n "$1" ] || search=(--classname curve)
    for w in $(xdotool search --onlyvisible "${search[@]}" 2> /dev/null); do
        read -r _ _ width height < <(geometry "$w") || continue
        [ -z "${2:-}" ] || [ "$width" = "$2" ] || continue
        [ -z "${3:-}" ] || [ "$height" = "$3" ] || continue
        echo "$w"
    done
    return 0
}

wait_window() { # title-regex [width [height]] -> the first such window
    local deadline=$((SECONDS + 45)) found
    while ((SECONDS < deadline)); do
        found=$(windows_matching "$@" | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        sleep 0.3
    done
    fail "no window '$1' ${2:-} ${3:-}"
}

# A click at a place inside a window, raised first so that no other window
# takes the click.
click_at() { # window x y [clicks]
    local gx gy
    xdotool windowraise "$1" 2> /dev/null || true
    read -r gx gy _ _ < <(geometry "$1")
    xdotool mousemove --sync $((gx + $2)) $((gy + $3)) click --repeat "${4:-1}" --delay 120 1
    sleep 0.5
}

shot() { /usr/bin/import -window root "$E2E_ARTEFACTS/$1.png"; }

# ---------------------------------------------------------------- what is shown

# The program's widget-text dump, taken now and kept as texts-NAME.txt.  A
# failure message on screen fails the test, unless the caller expects one.
snapshot() { # [name] [--message-allowed]
    rm -f "$E2E_DUMP"
    kill -USR1 "$E2E_PID"
    local _
    for _ in $(seq 1 50); do [ -s "$E2E_DUMP" ] && break; sleep 0.1; done
    [ -s "$E2E_DUMP" ] || fail "no widget-text dump"
    [ -z "${1:-}" ] || cp "$E2E_DUMP" "$E2E_ARTEFACTS/texts-$1.txt"
    if [ "${2:-}" != --message-allowed ] && grep -q "SOLUTION NOT" "$E2E_DUMP"; then
        fail "the program says $(grep -o 'SOLUTION NOT [A-Z]*' "$E2E_DUMP" | head -n 1)"
    fi
}

# A field of one control in a window (both by object name) in the last
# snapshot: 3 its text, 4 its rectangle in the window "x,y,w,h".
# A control named "text=CAPTION" is the first one showing that caption.
_dump_field() { # window control field
    awk -F'\t' -v win="$1" -v ctl="$2" -v field="$3" '
        $1 == "window" { inside = ($2 == win); next }
        inside && ($1 == ctl || "text=" $3 == ctl) { print $field; exit }' "$E2E_DUMP"
}
shown() { _dump_field "$1" "$2" 3; }
place_of() { _dump_field "$1" "$2" 4; } # window control -> x,y,w,h

expect() { # window control text
    local got
    got="$(shown "$1" "$2")"
    [ "$got" = "$3" ] || fail "$1 $2 shows '$got', not '$3'"
    log "$1 $2 shows $3"
}

# The native window of a window of the program (by object name, or by the
# text one of its controls shows, for message boxes).
window_id() { # window-object-name
    awk -F'\t' -v win="$1" '$1 == "window" && $2 == win { print $4; exit }' "$E2E_DUMP"
}
window_showing() { # text
    awk -F'\t' -v text="$1" '$1 == "window" { id = $4; next } index($3, text) { print id; exit }' "$E2E_DUMP"
}

# A click (or several) on a control, found by its name (or "text=CAPTION")
# in a fresh snapshot,
# so that a layout that moves it does not move the test: in its middle, or at
# a place inside it (a frame's caption row, say).
click_control() { # window control [clicks [x y]]
    snapshot "" --message-allowed
    local id rect x y w h
    id=$(window_id "$1")
    rect=$(place_of "$1" "$2")
    [ -n "$id" ] && [ -n "$rect" ] || fail "no control $2 on $1 to click"
    IFS=, read -r x y w h <<< "$rect"
    if [ -n "${4:-}" ]; then x=$((x + $4)) y=$((y + $5)); else x=$((x + w / 2)) y=$((y + h / 2)); fi
    xdotool windowraise "$id" 2> /dev/null || true
    xdotool mousemove --sync --window "$id" "$x" "$y" click --repeat "${3:-1}" --delay 120 1
    sleep 0.5
}

# The window manager, then curve from its folder, logged in as the test user.
start_logged_in() { # folder
    start_window_manager
    start_curve "$1"
    log_in "$E2E_USER" "$E2E_PASSWORD"
}

# Logs in on the login screen (the start-up pause first) and waits for the
# main menu, whose window is then in $menu.
# With E2E_LOGIN_BY_KEYS set, the password box is reached with Tab and OK
# with Enter (where the dump's places do not match the screen's, under Wine).
log_in() { # user password
    wait_window '^MIRASTEL$' 360 > /dev/null
    sleep 3 # the start-up pause takes no input
    click_control frmPASS Text1
    xdotool type --delay 30 "$1"
    if [ -n "${E2E_LOGIN_BY_KEYS:-}" ]; then
        xdotool key Tab
        xdotool type --delay 30 "$2"
        xdotool key Return
        sleep 2
        return 0
    fi
    click_control frmPASS Text2
    xdotool type --delay 30 "$2"
    click_control frmPASS Command2 # OK
    menu=$(wait_window '^MIRASTEL$' 800)
    sleep 0.5
}
