// Reads an IFC 4.3 alignment written by curve back with web-ifc (a maintained
// IFC reader), evaluates its geometry at every station of the table it was
// written from, and compares: positions and levels within 1 mm, chainages to
// the table's printed precision.
//
//   node ifc_readback.mjs FILE.ifc EXPECTED.json
//
// EXPECTED.json is written by the test from the calculation (the table the
// screen shows).  The curves are evaluated here from the IFC definitions:
// an IfcCurveSegment places its parent curve so that the point at SegmentStart
// lies at Placement.Location with its tangent along Placement.RefDirection,
// lengths measured along the parent curve, a negative SegmentLength running
// against the parent's sense.
import * as WebIFC from 'web-ifc';
import fs from 'fs';

const [file, expectedFile] = process.argv.slice(2);
const expected = JSON.parse(fs.readFileSync(expectedFile, 'utf8'));
const api = new WebIFC.IfcAPI();
await api.Init();
const model = api.OpenModel(new Uint8Array(fs.readFileSync(file)));
const failures = [];
const fail = (message) => failures.push(message);
const TOL = 0.001;

if (api.GetModelSchema(model) !== 'IFC4X3_ADD2') fail(`schema ${api.GetModelSchema(model)}`);

const line = (id) => api.GetLine(model, id, false);
const idOf = (ref) => (typeof ref === 'number' ? ref : ref.value);
const num = (v) => {
    if (typeof v === 'number') return v;
    if (v == null) return NaN;
    if (v._representationValue !== undefined) return Number(v._representationValue);
    if (v.value !== undefined) return Number(v.value);
    return NaN;
};
const str = (v) => (v == null ? null : typeof v === 'string' ? v : v.value);
const idsOf = (type) => {
    const vector = api.GetLineIDsWithType(model, type);
    const ids = [];
    for (let i = 0; i < vector.size(); i++) ids.push(vector.get(i));
    return ids;
};
const typeName = (id) => api.GetNameFromTypeCode(api.GetLineType(model, id)).toUpperCase();

const nests = idsOf(WebIFC.IFCRELNESTS).map(line);
const nested = (id) => nests.filter((r) => idOf(r.RelatingObject) === id)
    .flatMap((r) => r.RelatedObjects.map(idOf));

// ---- geometry ---------------------------------------------------------------
const point2 = (id) => line(id).Coordinates.map(num);
const direction2 = (id) => {
    const d = line(id).DirectionRatios.map(num);
    const n = Math.hypot(d[0], d[1]);
    return [d[0] / n, d[1] / n];
};
const placement2 = (id) => {
    const p = line(id);
    const dir = p.RefDirection ? direction2(idOf(p.RefDirection)) : [1, 0];
    return { loc: point2(idOf(p.Location)), angle: Math.atan2(dir[1], dir[0]) };
};
const rotate = (v, a) => [v[0] * Math.cos(a) - v[1] * Math.sin(a), v[0] * Math.sin(a) + v[1] * Math.cos(a)];

// Length along y(x) given by derivative components from u0 to u1 (Simpson).
function integrate(f, a, b, n = 400) {
    const h = (b - a) / n;
    let sum = f(a) + f(b);
    for (let i = 1; i < n; i++) sum += f(a + i * h) * (i % 2 ? 4 : 2);
    return (sum * h) / 3;
}

// A parent curve as a function of the length measured along it from its own
// start (signed): point and unit tangent in its coordinate system.
function parentCurve(id) {
    const type = typeName(id);
    const c = line(id);
    if (type === 'IFCLINE') {
        const p0 = point2(idOf(c.Pnt));
        const v = line(idOf(c.Dir));
        const d = direction2(idOf(v.Orientation));
        return (s) => ({ p: [p0[0] + s * d[0], p0[1] + s * d[1]], t: d });
    }
    if (type === 'IFCCIRCLE') {
        const pos = placement2(idOf(c.Position));
        const rho = num(c.Radius);
        return (s) => {
            const a = pos.angle + s / rho;
            return { p: [pos.loc[0] + rho * Math.cos(a), pos.loc[1] + rho * Math.sin(a)],
                     t: [-Math.sin(a), Math.cos(a)] };
        };
    }
    if (type === 'IFCPOLYNOMIALCURVE') {
        const pos = placement2(idOf(c.Position));
        const cx = (c.CoefficientsX || []).map(num);
        const cy = (c.CoefficientsY || []).map(num);
        const poly = (k, u) => k.reduce((sum, a, i) => sum + a * u ** i, 0);
        const dpoly = (k, u) => k.reduce((sum, a, i) => (i ? sum + i * a * u ** (i - 1) : sum), 0);
        const speed = (u) => Math.hypot(dpoly(cx, u), dpoly(cy, u));
        const lengthTo = (u) => integrate(speed, 0, u);
        return (s) => {
            let u = s;
            for (let i = 0; i < 60; i++) {
                const step = (lengthTo(u) - s) / speed(u);
                u -= step;
                if (Math.abs(step) < 1e-12) break;
            }
            const local = [poly(cx, u), poly(cy, u)];
            const tl = [dpoly(cx, u), dpoly(cy, u)];
            const tn = Math.hypot(tl[0], tl[1]);
            const p = rotate(local, pos.angle);
            return { p: [pos.loc[0] + p[0], pos.loc[1] + p[1]], t: rotate([tl[0] / tn, tl[1] / tn], pos.angle) };
        };
    }
    throw new Error(`parent curve ${type} not read`);
}

// An IfcCurveSegment: point and tangent at t in [0, |SegmentLength|].
function curveSegment(id) {
    const seg = line(id);
    const place = placement2(idOf(seg.Placement));
    const s0 = num(seg.SegmentStart);
    const length = num(seg.SegmentLength);
    const sense = length < 0 ? -1 : 1;
    const parent = parentCurve(idOf(seg.ParentCurve));
    const start = parent(s0);
    const startAngle = Math.atan2(sense * start.t[1], sense * start.t[0]);
    const turn = place.angle - startAngle;
    const at = (t) => {
        const q = parent(s0 + sense * t);
        const d = rotate([q.p[0] - start.p[0], q.p[1] - start.p[1]], turn);
        const tt = rotate([sense * q.t[0], sense * q.t[1]], turn);
        return { p: [place.loc[0] + d[0], place.loc[1] + d[1]], t: tt };
    };
    return { id, length: Math.abs(length), at, place, transition: str(seg.Transition) };
}

function compositeCurve(id) {
    const segments = line(id).Segments.map((s) => curveSegment(idOf(s)));
    let distance = 0;
    for (const s of segments) { s.start = distance; distance += s.length; }
    const at = (d) => {
        let s = segments[0];
        for (const candidate of segments) if (d >= candidate.start - 1e-9) s = candidate;
        return s.at(d - s.start);
    };
    return { segments, length: distance, at };
}

// IfcGradientCurve: the plan from its base curve, the height from its own
// segments in the (distance along, height) plane.
function gradientCurve(id) {
    const g = line(id);
    const base = compositeCurve(idOf(g.BaseCurve));
    const segments = g.Segments.map((s) => curveSegment(idOf(s)));
    const locate = (d) => {
        let s = segments[0];
        for (const candidate of segments) if (d >= candidate.place.loc[0] - 1e-9) s = candidate;
        let lo = 0;
        let hi = s.length;
        for (let i = 0; i < 200; i++) {
            const mid = (lo + hi) / 2;
            if (s.at(mid).p[0] < d) lo = mid; else hi = mid;
        }
        return { segment: s, t: (lo + hi) / 2 };
    };
    const height = (d) => { const { segment, t } = locate(d); return segment.at(t).p[1]; };
    return { base, segments, locate, height };
}

function curveOf(id) {
    const type = typeName(id);
    if (type === 'IFCGRADIENTCURVE') return { kind: 'gradient', ...gradientCurve(id) };
    if (type === 'IFCCOMPOSITECURVE') return { kind: 'plan', base: compositeCurve(id) };
    throw new Error(`basis curve ${type} not read`);
}

// ---- the alignment -----------------------------------------------------------
const alignments = idsOf(WebIFC.IFCALIGNMENT);
if (alignments.length !== 1) fail(`${alignments.length} alignments`);
const alignment = alignments[0];
const children = nested(alignment);
const layouts = Object.fromEntries(children.filter((c) => typeName(c).startsWith('IFCALIGNMENT'))
    .map((c) => [typeName(c), c]));
const referents = children.filter((c) => typeName(c) === 'IFCREFERENT').map((id) => ({ id, ...line(id) }));
if (!layouts.IFCALIGNMENTHORIZONTAL) fail('no horizontal layout');
const businessSegments = (layout) => nested(layout).map((s) => line(idOf(line(s).DesignParameters)));

// Properties of an object by set and name.
const definitions = idsOf(WebIFC.IFCRELDEFINESBYPROPERTIES).map(line);
function property(object, setName, name) {
    for (const d of definitions) {
        if (!d.RelatedObjects.map(idOf).includes(object)) continue;
        const set = line(idOf(d.RelatingPropertyDefinition));
        if (str(set.Name) !== setName) continue;
        for (const p of set.HasProperties.map((h) => line(idOf(h)))) {
            if (str(p.Name) === name) return num(p.NominalValue);
        }
    }
    return NaN;
}

function placementOf(referent) {
    const linear = line(idOf(referent.ObjectPlacement));
    const axis = line(idOf(linear.RelativePlacement));
    const expression = line(idOf(axis.Location));
    return { distance: num(expression.DistanceAlong), curve: idOf(expression.BasisCurve) };
}

const startReferent = referents.find((r) => str(r.PredefinedType) === 'STATION');
if (!startReferent) fail('no station referent at the start');
const startStation = startReferent ? property(startReferent.id, 'Pset_Stationing', 'Station') : NaN;
const curves = new Map();
const curveFor = (id) => { if (!curves.has(id)) curves.set(id, curveOf(id)); return curves.get(id); };

// "Exact to the printed precision": the figure rounds to the printed text.
const printedMatches = (value, printed) => {
    const decimals = (printed.split('.')[1] || '').length;
    return Math.abs(value - Number(printed)) <= 0.5 * 10 ** -decimals + 1e-9;
};
const stationReferent = (name) => referents.find((r) => str(r.Name) === name);
let worstPlan = 0;
let worstLevel = 0;

// The representation's segments against the business logic: same starts,
// directions and lengths, each segment starting where the one before ends.
function checkHorizontal(plan) {
    const business = businessSegments(layouts.IFCALIGNMENTHORIZONTAL);
    if (business.length !== plan.segments.length) fail(`${business.length} horizontal segments, ${plan.segments.length} curve segments`);
    business.forEach((b, i) => {
        const s = plan.segments[i];
        if (!s) return;
        const p = point2(idOf(b.StartPoint));
        const gap = Math.hypot(p[0] - s.place.loc[0], p[1] - s.place.loc[1]);
        if (gap > TOL) fail(`horizontal segment ${i + 1}: start differs by ${gap} m`);
        if (Math.abs(num(b.SegmentLength) - s.length) > TOL) fail(`horizontal segment ${i + 1}: length`);
        if (i > 0) {
            const end = plan.segments[i - 1].at(plan.segments[i - 1].length);
            const jump = Math.hypot(end.p[0] - s.place.loc[0], end.p[1] - s.place.loc[1]);
            if (jump > TOL) fail(`horizontal segment ${i + 1} starts ${jump} m from the end of the one before`);
            const bend = Math.abs(Math.atan2(end.t[1], end.t[0]) - s.place.angle);
            if (Math.min(bend, 2 * Math.PI - bend) > 1e-6) fail(`horizontal segment ${i + 1}: kink of ${bend} rad`);
        }
    });
    return business;
}

if (expected.kind === 'transition') {
    const f = expected.frame;
    const b = (f.bearing * Math.PI) / 180;
    const t = [Math.sin(b), Math.cos(b)];
    const side = f.rightHand ? 1 : -1;
    const n = [side * Math.cos(b), -side * Math.sin(b)];
    let plan = null;
    for (const station of expected.stations) {
        const referent = stationReferent(station.name);
        if (!referent) { fail(`no referent ${station.name}`); continue; }
        const place = placementOf(referent);
        const curve = curveFor(place.curve);
        plan = curve.base;
        const p = plan.at(place.distance).p;
        const rel = [p[0] - f.easting, p[1] - f.northing];
        const x = rel[0] * t[0] + rel[1] * t[1];
        const y = rel[0] * n[0] + rel[1] * n[1];
        worstPlan = Math.max(worstPlan, Math.abs(x - station.x), Math.abs(y - station.offset / 1000));
        if (Math.abs(x - station.x) > TOL) fail(`${station.name}: X ${x} against ${station.x}`);
        if (Math.abs(y - station.offset / 1000) > TOL) fail(`${station.name}: Y ${y} against ${station.offset / 1000}`);
        // Chainage: the tangent point's station plus the distance along the tangent.
        const tangentPoint = startStation + plan.segments[1].start;
        if (!printedMatches(tangentPoint + x, station.chainage)) fail(`${station.name}: chainage ${tangentPoint + x} against ${station.chainage}`);
        if (!printedMatches(property(referent.id, 'Curve_TableStation', 'Chainage'), station.chainage)) fail(`${station.name}: chainage property`);
        if (curve.kind === 'gradient' && f.level !== null) {
            const z = curve.height(place.distance);
            worstLevel = Math.max(worstLevel, Math.abs(z - f.level));
            if (Math.abs(z - f.level) > TOL) fail(`${station.name}: level ${z}`);
        }
    }
    if (plan) {
        const business = checkHorizontal(plan);
        const types = business.map((s) => str(s.PredefinedType)).join(',');
        if (types !== 'LINE,CUBIC,CIRCULARARC,CUBIC,LINE') fail(`horizontal segment types ${types}`);
        const radius = num(business[2].StartRadiusOfCurvature);
        if (Math.abs(Math.abs(radius) - expected.radius) > 1e-9 || (radius < 0) !== f.rightHand) fail(`arc radius ${radius}`);
        const end = plan.at(plan.length);
        const turned = Math.atan2(end.t[1], end.t[0]) - Math.atan2(t[1], t[0]);
        const deviation = Math.abs(Math.atan2(Math.sin(turned), Math.cos(turned))) * 180 / Math.PI;
        if (Math.abs(deviation - expected.deviation) > 1e-6) fail(`deviation ${deviation}`);
    }
    if (expected.cant !== null) {
        if (!layouts.IFCALIGNMENTCANT) fail('no cant layout');
        else {
            const cant = businessSegments(layouts.IFCALIGNMENTCANT);
            const raised = (s, which) => num(f.rightHand ? s[`${which}CantLeft`] : s[`${which}CantRight`]);
            const c = expected.cant / 1000;
            const want = [[0, 0], [0, c], [c, c], [c, 0], [0, 0]];
            cant.forEach((s, i) => {
                const got = [raised(s, 'Start'), raised(s, 'End')];
                if (!want[i] || Math.abs(got[0] - want[i][0]) > 1e-9 || Math.abs(got[1] - want[i][1]) > 1e-9) fail(`cant segment ${i + 1}: ${got}`);
            });
            if (cant.length !== 5) fail(`${cant.length} cant segments`);
        }
    } else if (layouts.IFCALIGNMENTCANT) fail('a cant layout without cant');
} else {
    let gradient = null;
    for (const station of expected.stations) {
        const referent = stationReferent(station.name);
        if (!referent) { fail(`no referent ${station.name}`); continue; }
        const place = placementOf(referent);
        gradient = curveFor(place.curve);
        const z = gradient.height(place.distance);
        worstLevel = Math.max(worstLevel, Math.abs(z - station.rl));
        if (Math.abs(z - station.rl) > TOL) fail(`${station.name}: level ${z} against ${station.rl}`);
        // Chainage along the arc: the arc's start station plus the length along it.
        const { segment, t } = gradient.locate(place.distance);
        const arc = gradient.segments[1];
        const along = segment === arc ? t : segment === gradient.segments[0] ? 0 : arc.length;
        const chainage = startStation + arc.place.loc[0] + along;
        if (!printedMatches(chainage, station.chainage)) fail(`${station.name}: chainage ${chainage} against ${station.chainage}`);
    }
    if (gradient) {
        checkHorizontal(gradient.base);
        const business = businessSegments(layouts.IFCALIGNMENTVERTICAL);
        const types = business.map((s) => str(s.PredefinedType)).join(',');
        if (types !== 'CONSTANTGRADIENT,CIRCULARARC,CONSTANTGRADIENT') fail(`vertical segment types ${types}`);
        business.forEach((b, i) => {
            const s = gradient.segments[i];
            if (Math.abs(num(b.StartDistAlong) - s.place.loc[0]) > TOL || Math.abs(num(b.StartHeight) - s.place.loc[1]) > TOL) fail(`vertical segment ${i + 1}: start`);
        });
        const radius = num(business[1].RadiusOfCurvature);
        if (Math.abs(Math.abs(radius) - expected.radius) > 1e-9 || (radius > 0) !== expected.summit) fail(`vertical radius ${radius}`);
        // web-ifc's own evaluation of the vertical layout: every point it
        // gives lies on the curve evaluated here.  web-ifc 0.0.81 draws an
        // arc of negative radius (a sag) backwards from its start, so only
        // summits are compared with it.
        let checked = expected.summit ? 0 : -1;
        for (const a of expected.summit ? api.GetAllAlignments(model) : []) {
            for (const c of a.vertical) {
                for (const p of c.points) {
                    const z = gradient.height(p.x);
                    checked++;
                    if (Math.abs(z - p.y) > TOL) fail(`web-ifc's vertical point (${p.x}, ${p.y}) is ${z - p.y} m off`);
                }
            }
        }
        if (checked === 0) fail('web-ifc gave no vertical points');
    }
}

console.log(`${file}: ${expected.stations.length} stations, worst plan ${(worstPlan * 1000).toFixed(4)} mm, worst level ${(worstLevel * 1000).toFixed(4)} mm`);
if (failures.length) {
    console.error(failures.slice(0, 20).join('\n'));
    process.exit(1);
}
