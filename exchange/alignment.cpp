/*
 * Places the transition and vertical curve calculations on the ground as chains of segments and
 * evaluates points, directions and heights on them. transitionHorizontal builds five horizontal
 * segments in order: lead line, entry cubic, circular arc, exit cubic and trail line. Each segment
 * after the entry starts at segmentPoint of its predecessor's end, and each carries the running
 * distance along the layout. verticalLayout builds three vertical segments (gradient, arc,
 * gradient) measured horizontally, and verticalHeightAt reads heights back from them. Directions
 * are radians counter-clockwise from the easting axis, and coordinates, radii and lengths pass
 * through finite so a NaN or infinity raises CalculationError.
 */
#include "exchange/alignment.h"

#include <array>
#include <cmath>

#include "common/errors.h"

namespace curve::exchange {

namespace {

const double kPi = 4.0 * std::atan(1.0);

// Returns the value so it can wrap an expression inline; NaN or infinity throws, naming `what`.
double finite(double value, const char* what) {
    if (!std::isfinite(value)) {
        throw CalculationError(std::string(what) + " is not a finite number");
    }
    return value;
}

Point2 along(Point2 p, double direction, double distance) {
    return {p.x + distance * std::cos(direction), p.y + distance * std::sin(direction)};
}

// The left normal of a direction times `distance`.
Point2 aside(Point2 p, double direction, double distance) {
    // A negative distance goes to the right: at direction 0 (east), a distance of 2 moves the
    // point 2 m north and -2 moves it 2 m south.
    return {p.x - distance * std::sin(direction), p.y + distance * std::cos(direction)};
}

// The length of y = a x^3 from 0 to x; its integrand sqrt(1 + (3 a t^2)^2) is
// smooth, so Gauss-Legendre over a few panels is exact to far below 0.1 mm.
double cubicLengthFromZero(double a, double x) {
    static constexpr std::array<double, 5> kNodes{0.0, 0.5384693101056831, -0.5384693101056831,
                                                  0.9061798459386640, -0.9061798459386640};
    static constexpr std::array<double, 5> kWeights{0.5688888888888889, 0.4786286704993665,
                                                    0.4786286704993665, 0.2369268850561891,
                                                    0.2369268850561891};
    constexpr int kPanels = 16;
    // The result is signed with x: a negative x makes h negative, and since the integrand is even
    // this returns minus the length from x to 0, which the exit transition's x0 = -L needs; x = 0
    // gives 0.
    const double h = x / kPanels;
    double sum = 0.0;
    for (int panel = 0; panel < kPanels; ++panel) {
        const double mid = (panel + 0.5) * h;
        for (std::size_t i = 0; i < kNodes.size(); ++i) {
            const double t = mid + 0.5 * h * kNodes[i];
            const double slope = 3.0 * a * t * t;
            sum += kWeights[i] * std::sqrt(1.0 + slope * slope);
        }
    }
    return 0.5 * h * sum;
}

// The abscissa of the cubic that lies `s` along it from x0.
double cubicAbscissa(const HorizontalSegment& segment, double s) {
    const double a = segment.cubicA;
    double x = segment.cubicX0 + s; // the curve is never shorter than its chord
    // Newton's method on arc length minus s, whose derivative in x is sqrt(1 + (3 a x^2)^2). It
    // stops at a relative step of 1e-12 or after 50 steps, returning the last x without error, and
    // with a = 0 the first guess is already exact.
    for (int i = 0; i < 50; ++i) {
        const double f = cubicArcLength(a, segment.cubicX0, x) - s;
        const double slope = 3.0 * a * x * x;
        const double step = f / std::sqrt(1.0 + slope * slope);
        x -= step;
        if (std::fabs(step) < 1e-12 * (1.0 + std::fabs(x))) {
            break;
        }
    }
    return x;
}

} // namespace

double directionFromBearing(double bearingDegrees) {
    // Converts clockwise-from-north degrees to counter-clockwise-from-east radians: bearing 90
    // gives 0, bearing 0 gives π/2, and bearing 37.5 gives about 0.916.
    return (90.0 - finite(bearingDegrees, "the bearing")) * kPi / 180.0;
}

Point2 settingOutPoint(const SettingOutFrame& frame, double x, double offsetMm) {
    const double direction = directionFromBearing(frame.bearingDegrees);
    const double side = frame.rightHand ? -1.0 : 1.0;
    const Point2 tp{finite(frame.easting, "the easting"), finite(frame.northing, "the northing")};
    // A right-hand curve negates the left normal, and offsets arrive in mm. For example, tangent
    // point (0, 0), bearing 90, right hand, x = 10 and offset 50 mm give (10, 0) along the
    // tangent, then (10, -0.05).
    return aside(along(tp, direction, x), direction, side * offsetMm / 1000.0);
}

double cubicArcLength(double a, double x0, double x1) {
    // Both lengths are signed from 0, so ranges such as -L..0 work and x1 < x0 gives a negative
    // length.
    return cubicLengthFromZero(a, x1) - cubicLengthFromZero(a, x0);
}

Point2 segmentPoint(const HorizontalSegment& segment, double s) {
    switch (segment.kind) {
    case HorizontalKind::Line:
        return along(segment.start, segment.startDirection, s);
    case HorizontalKind::Arc: {
        const double r = segment.startRadius;
        // A positive radius puts the centre on the left and a negative one on the right; the
        // heading turns by s / r, and stepping -r along the new left normal returns to the curve.
        // For example, start (0, 0), direction 0, r = 100 and s = 50π give (100, 100). startRadius
        // must be nonzero.
        const Point2 centre = aside(segment.start, segment.startDirection, r);
        return aside(centre, segment.startDirection + s / r, -r);
    }
    case HorizontalKind::Cubic: {
        const double a = segment.cubicA;
        const double x0 = segment.cubicX0;
        const double x = cubicAbscissa(segment, s);
        const double dx = x - x0;
        const double dy = a * (x * x * x - x0 * x0 * x0);
        // Rotates the offset from (x0, a x0^3) so that the cubic's tangent at x0, of angle atan(3
        // a x0^2), lies along startDirection.
        const double turn = segment.startDirection - std::atan(3.0 * a * x0 * x0);
        return {segment.start.x + dx * std::cos(turn) - dy * std::sin(turn),
                segment.start.y + dx * std::sin(turn) + dy * std::cos(turn)};
    }
    }
    // Reached only for a kind value outside the enum.
    return segment.start;
}

double segmentDirection(const HorizontalSegment& segment, double s) {
    switch (segment.kind) {
    case HorizontalKind::Line:
        return segment.startDirection;
    case HorizontalKind::Arc:
        return segment.startDirection + s / segment.startRadius;
    case HorizontalKind::Cubic: {
        const double a = segment.cubicA;
        const double x0 = segment.cubicX0;
        const double x = cubicAbscissa(segment, s);
        return segment.startDirection + std::atan(3.0 * a * x * x) - std::atan(3.0 * a * x0 * x0);
    }
    }
    return segment.startDirection;
}

HorizontalLayout transitionHorizontal(const TransitionInput& input, const TransitionLayout& layout,
                                      const SettingOutFrame& frame, double tangentLength) {
    const double l = finite(input.transitionLength, "the transition length");
    const double r = finite(input.radius, "the radius");
    if (!(l > 0.0) || !(r > 0.0)) {
        throw CalculationError("an alignment needs a positive transition length and radius");
    }
    if (!(tangentLength >= 0.0) || !std::isfinite(tangentLength)) {
        throw CalculationError("the tangent length must be 0 or more");
    }
    const double circular = finite(layout.circularLength, "the circular length");
    if (circular < 0.0) {
        throw CalculationError("the two transitions turn further than the deviation: "
                               "there is no circular arc between them");
    }
    const double side = frame.rightHand ? -1.0 : 1.0;
    // The entry's slope at x = L is 3 a L^2 = side·L/(2r), so phi is its end angle and the arc
    // starts at direction + side·phi. For example, L = 100 and r = 500 give slope 0.1 and phi ≈
    // 0.0997 rad.
    const double phi = std::atan(l / (2.0 * r));
    const double direction = directionFromBearing(frame.bearingDegrees);
    const Point2 tp{finite(frame.easting, "the easting"), finite(frame.northing, "the northing")};

    HorizontalLayout result;
    double distance = 0.0;
    // Assigns running distances, so the order of add calls is the layout order.
    auto add = [&](HorizontalSegment segment) {
        segment.startDistance = distance;
        distance += segment.length;
        result.segments.push_back(segment);
    };

    HorizontalSegment lead;
    lead.kind = HorizontalKind::Line;
    lead.start = along(tp, direction, -tangentLength);
    lead.startDirection = direction;
    lead.length = tangentLength;
    add(lead);

    HorizontalSegment entry;
    entry.kind = HorizontalKind::Cubic;
    entry.start = tp;
    entry.startDirection = direction;
    entry.endRadius = side * r;
    // With this a, 6 a x grows from 0 at x = 0 to side / r at x = L, meeting the arc's curvature;
    // startRadius stays 0 for the straight end.
    entry.cubicA = side / (6.0 * r * l);
    entry.cubicX0 = 0.0;
    entry.cubicX1 = l;
    entry.length = cubicArcLength(entry.cubicA, 0.0, l);
    add(entry);

    HorizontalSegment arc;
    arc.kind = HorizontalKind::Arc;
    arc.start = segmentPoint(entry, entry.length);
    arc.startDirection = direction + side * phi;
    arc.startRadius = side * r;
    arc.endRadius = side * r;
    arc.length = circular;
    add(arc);

    HorizontalSegment exit;
    exit.kind = HorizontalKind::Cubic;
    exit.start = segmentPoint(arc, circular);
    exit.startDirection = arc.startDirection + side * circular / r;
    exit.startRadius = side * r;
    // Mirrors the entry over -L..0: 6 a x is side / r at x = -L and 0 at x = 0, and the even
    // integrand gives the same length as the entry.
    exit.cubicA = -side / (6.0 * r * l);
    exit.cubicX0 = -l;
    exit.cubicX1 = 0.0;
    exit.length = entry.length;
    add(exit);

    HorizontalSegment trail;
    trail.kind = HorizontalKind::Line;
    trail.start = segmentPoint(exit, exit.length);
    // The trail's heading is taken from the layout's deviation, not from the exit's end tangent.
    trail.startDirection = direction + side * layout.deviationRadians;
    trail.length = tangentLength;
    add(trail);

    result.end = along(trail.start, trail.startDirection, tangentLength);
    result.endDirection = trail.startDirection;
    result.length = distance;
    finite(result.end.x + result.end.y + result.length, "the alignment");
    return result;
}

double transitionStationDistance(const HorizontalLayout& layout, double x) {
    // Index 1 is the entry because transitionHorizontal adds the lead first; at() throws
    // std::out_of_range on a shorter layout. x lies along the tangent and is turned into distance
    // along the cubic.
    const HorizontalSegment& entry = layout.segments.at(1);
    return entry.startDistance + cubicArcLength(entry.cubicA, 0.0, x);
}

double verticalArcHorizontal(const VerticalCurveTable& table, double s) {
    const double a1 = table.firstGradientAngle;
    // The angle falls from a1 to a1 - s/R, and the horizontal run is R·sin of the first minus
    // R·sin of the second. For example, a1 = 0.02, R = 1000 and s = 40 give about 39.997 m.
    return table.radius * (std::sin(a1) - std::sin(a1 - s / table.radius));
}

VerticalLayout verticalLayout(const VerticalCurveTable& table, double gradientLength) {
    if (!(gradientLength >= 0.0) || !std::isfinite(gradientLength)) {
        throw CalculationError("the gradient length must be 0 or more");
    }
    const double r = finite(table.radius, "the radius");
    if (!(r > 0.0)) {
        throw CalculationError("an alignment needs a positive radius");
    }
    const double d = table.direction;
    const double a1 = table.firstGradientAngle;
    const double a2 = table.length / r - a1;
    const double g1 = d * std::tan(a1);
    const double g2 = -d * std::tan(a2);
    const double startLevel = verticalCurveLevelAt(table, 0.0);
    // Equals verticalArcHorizontal(table, table.length), since sin(a1 - length/r) = -sin a2.
    const double arcHorizontal = r * (std::sin(a1) + std::sin(a2));

    VerticalLayout layout;
    layout.startChainage = table.startChainage - gradientLength;
    layout.curveStartChainage = table.startChainage;
    layout.curveEndChainage = table.startChainage + arcHorizontal;
    const double tangentHorizontal = table.tangentLength * std::cos(a1);
    layout.intersectionChainage = table.startChainage + tangentHorizontal;
    // tangentLength runs along the first gradient, so its cos a1 share is the horizontal run to
    // the intersection.
    layout.intersectionLevel = startLevel + g1 * tangentHorizontal;

    VerticalSegment before;
    before.kind = VerticalKind::ConstantGradient;
    before.startDistance = 0.0;
    before.horizontalLength = gradientLength;
    before.startHeight = startLevel - g1 * gradientLength;
    before.startGradient = g1;
    before.endGradient = g1;
    layout.segments.push_back(before);

    VerticalSegment arc;
    arc.kind = VerticalKind::CircularArc;
    arc.startDistance = gradientLength;
    arc.horizontalLength = arcHorizontal;
    arc.startHeight = startLevel;
    arc.startGradient = g1;
    arc.endGradient = g2;
    arc.radius = d * r;
    layout.segments.push_back(arc);

    VerticalSegment after;
    after.kind = VerticalKind::ConstantGradient;
    after.startDistance = gradientLength + arcHorizontal;
    after.horizontalLength = gradientLength;
    after.startHeight = verticalCurveLevelAt(table, table.length);
    after.startGradient = g2;
    after.endGradient = g2;
    layout.segments.push_back(after);

    layout.length = 2.0 * gradientLength + arcHorizontal;
    finite(layout.length + after.startHeight + before.startHeight, "the vertical alignment");
    return layout;
}

double verticalHeightAt(const VerticalLayout& layout, double distance) {
    // Takes the last segment starting at or before distance, so distances before 0 or past the end
    // extrapolate the first or last segment. segments must not be empty.
    const VerticalSegment* segment = &layout.segments.front();
    for (const VerticalSegment& candidate : layout.segments) {
        if (distance >= candidate.startDistance) {
            segment = &candidate;
        }
    }
    const double u = distance - segment->startDistance;
    if (segment->kind == VerticalKind::ConstantGradient) {
        return segment->startHeight + segment->startGradient * u;
    }
    // A circle tangent to the start gradient, its centre above the curve for
    // a sag (negative radius), below it for a summit.
    const double r = -segment->radius;
    // (cx, cy) places the circle through (0, startHeight) at slope startGradient: at u = 0, root =
    // |r|·cos a0, which cancels cy. |dx| must not exceed |r|. For example, radius -1000, gradient
    // 0 and u = 10 give r = 1000, cy = 1000 and root ≈ 999.95, a height 0.05 above start.
    const double a0 = std::atan(segment->startGradient);
    const double cx = -r * std::sin(a0);
    const double cy = r * std::cos(a0);
    const double dx = u - cx;
    const double root = std::sqrt(r * r - dx * dx);
    return segment->startHeight + cy - (r > 0 ? root : -root);
}

} // namespace curve::exchange
