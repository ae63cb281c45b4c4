#pragma once
// The curves of the calculators as alignments placed on the ground: the
// transitioned circular curve as a horizontal layout (tangent, cubic-parabola
// transition, circular arc, transition, tangent) placed by the tangent point's
// coordinates and the bearing of the first tangent, and the vertical curve as
// a vertical layout (gradient, circular arc, gradient) over a straight
// horizontal one.  The IFC and LandXML writers describe these layouts; the
// setting-out points come from the same placement.
#include <optional>
#include <vector>

#include "calculators/transition/transition.h"
#include "calculators/vertical_curve/vertical_curve.h"

namespace curve::exchange {

struct Point2 {
    double x = 0.0; // easting, m
    double y = 0.0; // northing, m
};

// Where the transition curve lies on the ground: the tangent point (start of
// the first transition), the whole-circle bearing of the first tangent and
// the hand of the curve.
struct SettingOutFrame {
    double easting = 0.0;        // E of the tangent point, m
    double northing = 0.0;       // N of the tangent point, m
    std::optional<double> level; // level of the tangent point, m
    double bearingDegrees = 0.0; // clockwise from grid north
    bool rightHand = true;       // the curve turns to the right
};

// Direction of travel on the ground as IFC gives it: radians counter-clockwise
// from the easting axis.
double directionFromBearing(double bearingDegrees);

// The point of the transition table's station (x along the first tangent,
// offset in mm from it) on the ground.
Point2 settingOutPoint(const SettingOutFrame& frame, double x, double offsetMm);

enum class HorizontalKind { Line, Cubic, Arc };

// One segment of a horizontal layout.  Curvature signs follow IFC: a positive
// radius turns left (counter-clockwise), a negative one right; 0 is straight.
struct HorizontalSegment {
    HorizontalKind kind = HorizontalKind::Line;
    Point2 start;
    double startDirection = 0.0; // radians, counter-clockwise from the easting axis
    double startRadius = 0.0;    // m, signed, 0 for a straight
    double endRadius = 0.0;      // m, signed, 0 for a straight
    double length = 0.0;         // along the curve, m
    double startDistance = 0.0;  // distance along the layout from its start, m
    // Cubic: the parabola y = cubicA * x^3 in its own frame, from x = cubicX0
    // to cubicX1 (0..L entering the arc, -L..0 leaving it).
    double cubicA = 0.0;
    double cubicX0 = 0.0;
    double cubicX1 = 0.0;
};

struct HorizontalLayout {
    std::vector<HorizontalSegment> segments;
    Point2 end;
    double endDirection = 0.0;
    double length = 0.0; // m
};

// Length along the cubic parabola y = a x^3 from x0 to x1 (m).
double cubicArcLength(double a, double x0, double x1);

// Point and direction of a segment at distance s (m) from its start.
Point2 segmentPoint(const HorizontalSegment& segment, double s);
double segmentDirection(const HorizontalSegment& segment, double s);

// The whole transitioned curve with a tangent of `tangentLength` before the
// first transition and after the second.  Throws CalculationError when the two
// transitions turn further than the deviation (a negative circular length) or
// a figure is not finite.
HorizontalLayout transitionHorizontal(const TransitionInput& input, const TransitionLayout& layout,
                                      const SettingOutFrame& frame, double tangentLength);

// Distance along the layout (m) of the table's station x of the first
// transition (the distance along the curve, not along the tangent).
double transitionStationDistance(const HorizontalLayout& layout, double x);

// A vertical layout in IFC's terms: distances are horizontal, along the
// straight horizontal layout; heights in m; gradients as rises per metre.
enum class VerticalKind { ConstantGradient, CircularArc };

struct VerticalSegment {
    VerticalKind kind = VerticalKind::ConstantGradient;
    double startDistance = 0.0;    // m from the start of the layout
    double horizontalLength = 0.0; // m
    double startHeight = 0.0;      // m
    double startGradient = 0.0;
    double endGradient = 0.0;
    double radius = 0.0; // m, signed as IFC: positive for a summit (convex), negative for a sag
};

struct VerticalLayout {
    double startChainage = 0.0; // chainage of the start of the layout, m
    double length = 0.0;        // horizontal, m
    std::vector<VerticalSegment> segments;
    // The curve's tangent points and intersection, as chainages on the
    // horizontal (start of the layout + distance).
    double curveStartChainage = 0.0;
    double curveEndChainage = 0.0;
    double intersectionChainage = 0.0;
    double intersectionLevel = 0.0;
};

// The vertical curve with a gradient of `gradientLength` (horizontal) before
// and after it.  The curve starts at the table's first chainage; the table
// runs its chainage along the arc, the layout measures horizontally
// (see docs/exchange.md).
VerticalLayout verticalLayout(const VerticalCurveTable& table, double gradientLength);

// Horizontal distance (m) from the start of the vertical curve to the point
// `s` metres along its arc.
double verticalArcHorizontal(const VerticalCurveTable& table, double s);

// Height of a vertical layout at a distance (m) from its start.
double verticalHeightAt(const VerticalLayout& layout, double distance);

} // namespace curve::exchange
