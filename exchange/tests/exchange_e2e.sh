#!/usr/bin/env bash
# End to end: the real curve under xvfb-run with a window manager, driven with
# xdotool.  Runs the vertical curve and the transition of the initial inputs,
# exports from their "Export..." buttons a CSV table, the setting-out point
# list, an IFC 4.3 and a LandXML 1.2 alignment, and reads every file back:
# the CSV's figures against the screen's list, the points' distances along and
# offsets from the tangent, the IFC with web-ifc and the LandXML with xmllint
# and xml.etree at every station of the screen's list.  Also: an export before
# calculating is refused.  Screenshots and files go to the artefact folder.
#   exchange_e2e.sh CURVE_BINARY ARTEFACT_DIR READBACK_DIR LANDXML_SCHEMA
# Exit 77 (skipped) when the tools are missing.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/../../scripts/lib/e2e.sh"
E2E_NAME=exchange-e2e
curve_bin="$(readlink -f "$1")"
E2E_ARTEFACTS="$2"
readback="$3"
schema="$4"

if [ "${5:-}" = "--drive" ]; then
    work="$6"
    out="$E2E_ARTEFACTS"
    # Replaces a box's text by typing.
    type_into() { # window control text
        click_control "$1" "$2"
        xdotool key --clearmodifiers ctrl+a BackSpace
        xdotool type --delay 20 "$3"
    }
    # The n-th kind of file (from 0) in the dialog's list.
    pick_format() { # n
        click_control frmEXPORT cboFormat
        sleep 0.5
        xdotool key Home
        local i
        for ((i = 0; i < $1; i++)); do xdotool key Down; done
        xdotool key Return
        sleep 0.3
    }
    # Opens the dialog, exports kind n to the file, waits for the file.
    export_file() { # screen n file [box value]...
        local screen="$1" n="$2" file="$3"
        shift 3
        click_control "$screen" cmdEXPORT
        wait_window '^Export$' > /dev/null
        sleep 0.5
        pick_format "$n"
        type_into frmEXPORT txtFile "$file"
        while [ $# -ge 2 ]; do type_into frmEXPORT "$1" "$2"; shift 2; done
        shot "dialog-$(basename "$file")"
        click_control frmEXPORT cmdExport
        local deadline=$((SECONDS + 10))
        while ((SECONDS < deadline)) && [ ! -s "$file" ]; do sleep 0.3; done
        [ -s "$file" ] || fail "$file was not written"
        log "exported $(basename "$file")"
    }
    # The screen's list, one line a row, from a fresh dump.
    list_of() { # screen
        snapshot "$1"
        shown "$1" List1 | sed 's/\\n/\n/g'
    }

    start_logged_in "$work"

    # ---- vertical curve: table, IFC, LandXML
    click_control MAINFORM Command2 # Vertical Curve
    vc=$(wait_window '^VERTICAL CURVE BETWEEN TWO GRADIENT$')
    xdotool windowactivate --sync "$vc"
    sleep 0.5
    click_control frmVERTCU cmdEXPORT
    sleep 1
    snapshot refused --message-allowed
    grep -q "There is nothing to export yet: calculate first." "$E2E_DUMP" ||
        fail "an export before RUN was not refused"
    message=$(window_showing "There is nothing to export yet")
    xdotool windowactivate --sync "$message"
    xdotool key Return
    sleep 0.5
    log "an export before calculating is refused"
    click_control frmVERTCU cmdRUN
    sleep 1
    list_of frmVERTCU > "$out/vertical-list.txt"
    [ "$(grep -c . "$out/vertical-list.txt")" = 5 ] || fail "the vertical curve's list has not 5 rows"
    shot vertical-curve
    export_file frmVERTCU 0 "$out/vertical.csv"
    export_file frmVERTCU 1 "$out/vertical.ifc" txtName "VC 12"
    export_file frmVERTCU 2 "$out/vertical.xml"

    # ---- transition: point list, IFC, LandXML
    click_control frmVERTCU Command2 # MAIN MENU
    wait_window '^MIRASTEL$' 800 > /dev/null
    sleep 0.5
    click_control MAINFORM cmdtl # Transition Curve
    tl=$(wait_window '^TRANSITION CURVE $')
    xdotool windowactivate --sync "$tl"
    sleep 0.5
    click_control frmTL cmdRUN
    sleep 3.5 # the notice stays 2 seconds
    list_of frmTL > "$out/transition-list.txt"
    [ "$(grep -c . "$out/transition-list.txt")" = 10 ] || fail "the transition's list has not 10 rows"
    shot transition
    export_file frmTL 2 "$out/transition-points.txt" txtEasting 500000 txtNorthing 2000000 \
        txtBearing 37.5
    export_file frmTL 3 "$out/transition.ifc" txtCant 75
    export_file frmTL 4 "$out/transition.xml" txtCant 75
    snapshot after-exports
    exit 0
fi

need_tools xvfb-run xdotool openbox /usr/bin/import node python3 xmllint
[ -f "$readback/node_modules/web-ifc/package.json" ] || { log "web-ifc is not installed in $readback"; exit 1; }
mkdir -p "$E2E_ARTEFACTS"
rm -f "$E2E_ARTEFACTS"/*
make_work_folder "$curve_bin"
drive_on_display 280 1024x768 "$curve_bin" "$E2E_ARTEFACTS" "$readback" "$schema"

# ---- reading the files back against the screens' lists
python3 - "$E2E_ARTEFACTS" <<'PYTHON' || fail "the exported files do not match the screens"
import csv, json, math, sys
out = sys.argv[1]
failures = []

def rows(name):
    return [line.split() for line in open(f"{out}/{name}-list.txt", encoding="latin-1") if line.strip()]

# Vertical curve: S.No, chainage, length from start, R.L.
vlist = rows("vertical")
# A spreadsheet's CSV starts with the UTF-8 byte-order mark, the point list not.
if not open(f"{out}/vertical.csv", "rb").read().startswith(b"\xef\xbb\xbf"):
    failures.append("vertical.csv has no byte-order mark")
if open(f"{out}/transition-points.txt", "rb").read().startswith(b"\xef\xbb\xbf"):
    failures.append("the point list starts with a byte-order mark")
with open(f"{out}/vertical.csv", newline="", encoding="utf-8-sig") as f:
    table = list(csv.reader(f))
if table[0] != ["S.No", "Chainage (m)", "Length from start (m)", "R.L (m)"]:
    failures.append("vertical.csv header %s" % table[0])
for shown, row in zip(vlist, table[1:]):
    for value, text, decimals in ((row[1], shown[1], 1), (row[2], shown[2], 3), (row[3], shown[3], 3)):
        if abs(float(value) - float(text)) > 0.5 * 10 ** -decimals + 1e-9:
            failures.append("vertical.csv %s against the screen's %s" % (value, text))
json.dump({"kind": "vertical", "summit": True, "radius": 4000,
           "stations": [{"name": "S.No " + r[0], "chainage": r[1], "lengthFromStart": float(r[2]),
                         "rl": float(r[3])} for r in vlist]},
          open(f"{out}/vertical.json", "w"))

# Transition: S.No, chainage, x, offset (mm), angle text.
tlist = rows("transition")
b = math.radians(37.5)
with open(f"{out}/transition-points.txt", newline="", encoding="utf-8") as f:
    points = list(csv.reader(f))
if len(points) != len(tlist):
    failures.append("%d points for %d rows" % (len(points), len(tlist)))
for shown, p in zip(tlist, points):
    de, dn = float(p[1]) - 500000, float(p[2]) - 2000000
    x = de * math.sin(b) + dn * math.cos(b)
    y = de * math.cos(b) - dn * math.sin(b)
    # The screen shows x to 1 mm and the offset to 0.1 mm.
    if abs(x - float(shown[2])) > 0.0006 or abs(y - float(shown[3]) / 1000) > 0.0006:
        failures.append("point %s: (%f, %f) against (%s, %s mm)" % (p[0], x, y, shown[2], shown[3]))
json.dump({"kind": "transition",
           "frame": {"easting": 500000, "northing": 2000000, "bearing": 37.5, "rightHand": True, "level": None},
           "radius": 825, "deviation": 60, "cant": 75,
           "stations": [{"name": "S.No " + r[0], "chainage": r[1], "x": float(r[2]), "offset": float(r[3])}
                        for r in tlist]},
          open(f"{out}/transition.json", "w"))
print("\n".join(failures), file=sys.stderr)
sys.exit(1 if failures else 0)
PYTHON
log "the CSV table and the point list agree with the screens"
for kind in vertical transition; do
    (cd "$readback" && node ifc_readback.mjs "$E2E_ARTEFACTS/$kind.ifc" "$E2E_ARTEFACTS/$kind.json") ||
        fail "$kind.ifc does not read back"
    python3 "$here/readback/landxml_readback.py" "$E2E_ARTEFACTS/$kind.xml" \
        "$E2E_ARTEFACTS/$kind.json" "$schema" || fail "$kind.xml does not read back"
done
log "the IFC and LandXML files read back as the screens' tables"
