#!/usr/bin/env python3
"""Reads a LandXML 1.2 alignment written by curve back: checks it against the
LandXML 1.2 schema with xmllint, reads it with xml.etree, evaluates the
alignment at every station of the table it was written from and compares:
positions and levels within 1 mm, chainages to the table's printed precision.

    landxml_readback.py FILE.xml EXPECTED.json SCHEMA.xsd
"""
import json
import math
import subprocess
import sys
import xml.etree.ElementTree as ET

TOL = 0.001
NS = {"x": "http://www.landxml.org/schema/LandXML-1.2"}


def main():
    path, expected_path, schema = sys.argv[1:4]
    expected = json.load(open(expected_path, encoding="utf-8"))
    failures = []
    check = subprocess.run(["xmllint", "--noout", "--schema", schema, path],
                           capture_output=True, text=True)
    if check.returncode != 0:
        failures.append("schema: " + check.stderr.strip())

    root = ET.parse(path).getroot()
    metric = root.find("x:Units/x:Metric", NS)
    if metric is None or metric.get("linearUnit") != "meter":
        failures.append("no metric units in metres")
    alignment = root.find("x:Alignments/x:Alignment", NS)
    sta_start = float(alignment.get("staStart"))

    def point(element):
        north, east = (float(v) for v in element.text.split()[:2])
        return east, north

    def printed_matches(value, printed):
        decimals = len(printed.split(".")[1]) if "." in printed else 0
        return abs(value - float(printed)) <= 0.5 * 10 ** -decimals + 1e-9

    worst = 0.0
    if expected["kind"] == "transition":
        frame = expected["frame"]
        b = math.radians(frame["bearing"])
        t = (math.sin(b), math.cos(b))
        side = 1 if frame["rightHand"] else -1
        n = (side * math.cos(b), -side * math.sin(b))
        geom = list(alignment.find("x:CoordGeom", NS))
        kinds = [e.tag.split("}")[1] for e in geom]
        if kinds != ["Line", "Spiral", "Curve", "Spiral", "Line"]:
            failures.append("elements %s" % kinds)
        spiral = geom[1]
        if spiral.get("spiType") != "cubicParabola":
            failures.append("spiType %s" % spiral.get("spiType"))
        if spiral.get("rot") != ("cw" if frame["rightHand"] else "ccw"):
            failures.append("rot %s" % spiral.get("rot"))
        radius = float(spiral.get("radiusEnd"))
        along = float(spiral.get("totalX"))
        start = point(spiral.find("x:Start", NS))
        pi = point(spiral.find("x:PI", NS))
        heading = (pi[0] - start[0], pi[1] - start[1])
        size = math.hypot(*heading)
        ts = (heading[0] / size, heading[1] / size)
        ns = (side * ts[1], -side * ts[0])  # towards the inside of the curve

        def on_spiral(x):
            y = x ** 3 / (6 * radius * along)
            return (start[0] + x * ts[0] + y * ns[0], start[1] + x * ts[1] + y * ns[1])

        # Each element starts where the one before ends.
        ends = [point(e.find("x:End", NS)) for e in geom]
        starts = [point(e.find("x:Start", NS)) for e in geom]
        for i in range(1, len(geom)):
            gap = math.dist(ends[i - 1], starts[i])
            if gap > TOL:
                failures.append("element %d starts %g m from the end of the one before" % (i + 1, gap))
        end = on_spiral(along)
        if math.dist(end, ends[1]) > TOL:
            failures.append("spiral end %s against %s" % (end, ends[1]))
        curve = geom[2]
        centre = point(curve.find("x:Center", NS))
        for p in (starts[2], ends[2]):
            if abs(math.dist(centre, p) - radius) > TOL:
                failures.append("arc point %s is not on the circle" % (p,))
        last = (ends[4][0] - starts[4][0], ends[4][1] - starts[4][1])
        turn = math.degrees(math.atan2(last[0] * t[1] - last[1] * t[0], last[0] * t[0] + last[1] * t[1]))
        if abs(abs(turn) - expected["deviation"]) > 1e-6:
            failures.append("deviation %g" % turn)
        tangent_station = float(spiral.get("staStart"))
        for station in expected["stations"]:
            if station["x"] > along + 1e-9:
                continue
            p = on_spiral(station["x"])
            rel = (p[0] - frame["easting"], p[1] - frame["northing"])
            x = rel[0] * t[0] + rel[1] * t[1]
            y = rel[0] * n[0] + rel[1] * n[1]
            worst = max(worst, abs(x - station["x"]), abs(y - station["offset"] / 1000))
            if abs(x - station["x"]) > TOL or abs(y - station["offset"] / 1000) > TOL:
                failures.append("%s: (%g, %g) against (%g, %g)" % (station["name"], x, y, station["x"], station["offset"] / 1000))
            if not printed_matches(tangent_station + x, station["chainage"]):
                failures.append("%s: chainage %r against %s" % (station["name"], tangent_station + x, station["chainage"]))
        if expected["cant"] is not None:
            cants = alignment.findall("x:Cant/x:CantStation", NS)
            applied = [float(c.get("appliedCant")) for c in cants]
            want = [0, expected["cant"], expected["cant"], 0]
            if len(applied) != 4 or any(abs(a - w) > 1e-9 for a, w in zip(applied, want)):
                failures.append("cant stations %s" % applied)
            if cants and abs(float(cants[0].get("station")) - tangent_station) > TOL:
                failures.append("cant starts at %s" % cants[0].get("station"))
    else:
        prof = alignment.find("x:Profile/x:ProfAlign", NS)
        items = list(prof)
        kinds = [e.tag.split("}")[1] for e in items]
        if kinds != ["PVI", "CircCurve", "PVI"]:
            failures.append("profile %s" % kinds)
        p0, p1, p2 = ([float(v) for v in e.text.split()] for e in items)
        radius = float(items[1].get("radius"))
        a1 = math.atan2(p1[1] - p0[1], p1[0] - p0[0])
        a2 = math.atan2(p2[1] - p1[1], p2[0] - p1[0])
        theta = abs(a1 - a2)
        summit = a2 < a1
        if summit != expected["summit"]:
            failures.append("summit/sag read wrongly")
        tangent = radius * math.tan(theta / 2)
        bc = (p1[0] - tangent * math.cos(a1), p1[1] - tangent * math.sin(a1))
        # The centre lies on the normal at the start: below for a summit.
        sign = -1 if summit else 1
        centre = (bc[0] - sign * radius * math.sin(a1), bc[1] + sign * radius * math.cos(a1))
        for station in expected["stations"]:
            s = station["lengthFromStart"]
            if s > radius * theta + 1e-9:
                continue
            angle = a1 + sign * s / radius
            # The point s along the arc from its start.
            pz = centre[1] - sign * radius * math.cos(angle)
            worst = max(worst, abs(pz - station["rl"]))
            if abs(pz - station["rl"]) > TOL:
                failures.append("%s: level %r against %r" % (station["name"], pz, station["rl"]))
            if not printed_matches(bc[0] + s, station["chainage"]):
                failures.append("%s: chainage %r against %s" % (station["name"], bc[0] + s, station["chainage"]))
        if abs(p0[0] - sta_start) > TOL:
            failures.append("the profile starts at %g, the alignment at %g" % (p0[0], sta_start))

    print("%s: %d stations, worst %.4f mm" % (path, len(expected["stations"]), worst * 1000))
    if failures:
        print("\n".join(failures[:20]), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
