// LandXML 1.2 alignments.  Coordinates are written "northing easting
// [elevation]" as the schema's points are; lengths in metres, angles in
// decimal degrees, stations in metres.  The transition's spiral is a
// "cubicParabola" (y = x^3 / (6 R L) along its tangent): its length is the
// length along the curve, totalX the length along the tangent.
#include <cmath>

#include "common/errors.h"
#include "common/markup_text.h"
#include "exchange/design_files.h"
#include "exchange/text_out.h"

namespace curve::exchange {

namespace {

std::string xmlText(std::string_view text) {
    // Names go through markupText before being put into element or attribute text.
    return markupText(text);
}

std::string n(double value) {
    return fullNumber(value);
}

// Northing before easting: a Point2 with x = 500 and y = 200 is written as "<Start>200
// 500</Start>".
std::string point(const char* element, Point2 p) {
    return std::string("<") + element + ">" + n(p.y) + " " + n(p.x) + "</" + element + ">";
}

// Comes with its leading space; the value is written as given, and callers pass names through
// xmlText first.
std::string attribute(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + value + "\"";
}

void splitTimeStamp(const std::string& timeStamp, std::string& date, std::string& time) {
    // A stamp shorter than 19 characters is replaced by the current time; the date is taken from
    // the first 10 characters and the time from characters 11 to 18, skipping the separator
    // between them.
    const std::string stamp = timeStamp.size() >= 19 ? timeStamp : utcTimeStampNow();
    date = stamp.substr(0, 10);
    time = stamp.substr(11, 8);
}

std::string opening(const DesignFileOptions& options) {
    std::string date;
    std::string time;
    splitTimeStamp(options.timeStamp, date, time);
    // Leaves the LandXML element open; each writer appends its alignment and closes it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\""
           " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
           " xsi:schemaLocation=\"http://www.landxml.org/schema/LandXML-1.2 "
           "http://www.landxml.org/schema/LandXML-1.2/LandXML-1.2.xsd\"" +
           attribute("date", date) + attribute("time", time) +
           " version=\"1.2\" language=\"English\" readOnly=\"false\">\n"
           "  <Units>\n"
           "    <Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" volumeUnit=\"cubicMeter\""
           " temperatureUnit=\"celsius\" pressureUnit=\"HPA\" angularUnit=\"decimal degrees\""
           " directionUnit=\"decimal degrees\"/>\n"
           "  </Units>\n"
           "  <Application name=\"curve\" manufacturer=\"curve\" version=\"1.0\"/>\n";
}

} // namespace

std::string transitionLandXml(const TransitionInput& input, const TransitionLayout& layout,
                              const SettingOutFrame& frame, const DesignFileOptions& options) {
    const double tangent = tangentLengthOf(options, input.chain);
    const HorizontalLayout h = transitionHorizontal(input, layout, frame, tangent);
    // Stations count from one tangent length before the table's start chainage.
    const double startStation = layout.reference.startChainage - tangent;
    // A right-hand curve turns clockwise.
    const char* rot = frame.rightHand ? "cw" : "ccw";
    const std::string radius = n(input.radius);

    std::string x = opening(options);
    x += "  <Alignments name=\"" + xmlText(options.name) + "\">\n";
    x += "    <Alignment" + attribute("name", xmlText(options.name)) +
         attribute("length", n(h.length)) + attribute("staStart", n(startStation)) + ">\n";
    x += "      <CoordGeom>\n";
    for (const HorizontalSegment& s : h.segments) {
        // The end point comes from the segment's own geometry at its full length.
        const Point2 end = segmentPoint(s, s.length);
        const std::string sta = n(startStation + s.startDistance);
        if (s.kind == HorizontalKind::Line) {
            x += "        <Line" + attribute("length", n(s.length)) + attribute("staStart", sta) +
                 ">" + point("Start", s.start) + point("End", end) + "</Line>\n";
        } else if (s.kind == HorizontalKind::Arc) {
            const double rr = s.startRadius;
            // The centre lies |radius| to the side of the start perpendicular to the direction, to
            // the left for a positive radius, e.g. start (0,0), direction 0 and radius 300 give
            // (0,300).
            const Point2 centre{s.start.x - rr * std::sin(s.startDirection),
                                s.start.y + rr * std::cos(s.startDirection)};
            x += "        <Curve" + attribute("rot", rot) + attribute("radius", radius) +
                 attribute("length", n(s.length)) + attribute("staStart", sta) +
                 attribute("crvType", "arc") + ">" + point("Start", s.start) +
                 point("Center", centre) + point("End", end) + "</Curve>\n";
        } else {
            // The spiral's PI: where its start and end tangents meet.
            const double d0 = s.startDirection;
            const double d1 = segmentDirection(s, s.length);
            const double ex = end.x - s.start.x;
            const double ey = end.y - s.start.y;
            const double cross = std::sin(d1 - d0);
            // Distance from the start to where the two tangents cross, e.g. d0 = 0, d1 = 90° and
            // an end 10 east and 5 north give t0 = 10 and a PI at (10,0).
            const double t0 = (ex * std::sin(d1) - ey * std::cos(d1)) / cross;
            const Point2 pi{s.start.x + t0 * std::cos(d0), s.start.y + t0 * std::sin(d0)};
            // An entering spiral runs from a straight (INF) to the radius; a leaving one runs from
            // the radius back to INF.
            const bool entering = s.cubicX0 >= 0;
            const double l = input.transitionLength;
            x += "        <Spiral" + attribute("length", n(s.length)) +
                 attribute("radiusStart", entering ? "INF" : radius) +
                 attribute("radiusEnd", entering ? radius : "INF") + attribute("rot", rot) +
                 attribute("spiType", "cubicParabola") + attribute("staStart", sta) +
                 attribute("totalX", n(l)) + attribute("totalY", n(l * l / (6.0 * input.radius))) +
                 ">" + point("Start", s.start) + point("PI", pi) + point("End", end) +
                 "</Spiral>\n";
        }
    }
    x += "      </CoordGeom>\n";
    if (options.cantMm) {
        const double cant = *options.cantMm;
        // Also rejects NaN and a missing or non-positive gauge.
        if (!std::isfinite(cant) || cant < 0 || !(options.gaugeMm > 0)) {
            throw CalculationError("the cant must be 0 or more and the gauge positive");
        }
        x += "      <Cant" + attribute("name", xmlText(options.name)) +
             attribute("gauge", n(options.gaugeMm / 1000.0)) +
             attribute("rotationPoint", "insideRail") + ">\n";
        // Takes segments 1 to 3 as entry spiral, arc and exit spiral; .at throws std::out_of_range
        // when the layout has fewer than four segments.
        const HorizontalSegment& entry = h.segments.at(1);
        const HorizontalSegment& arc = h.segments.at(2);
        const HorizontalSegment& exit = h.segments.at(3);
        // The start of the entry spiral, the start of the arc, the start of the exit spiral and
        // the end of the exit spiral.
        const double stations[4] = {entry.startDistance, arc.startDistance, exit.startDistance,
                                    exit.startDistance + exit.length};
        // The cant rises from 0 to full over the entry spiral, holds over the arc and falls back
        // to 0 over the exit.
        const double cants[4] = {0.0, cant, cant, 0.0};
        for (int i = 0; i < 4; ++i) {
            // The transition type goes only on the stations that start a spiral, the first and the
            // third.
            x += "        <CantStation" + attribute("station", n(startStation + stations[i])) +
                 attribute("appliedCant", n(cants[i])) + attribute("curvature", rot) +
                 (i == 0 || i == 2 ? attribute("transitionType", "cubicParabola") : "") + "/>\n";
        }
        x += "      </Cant>\n";
    }
    x += "    </Alignment>\n  </Alignments>\n</LandXML>\n";
    return x;
}

std::string verticalCurveLandXml(const VerticalCurveTable& table, double chain,
                                 const SettingOutFrame& frame, const DesignFileOptions& options) {
    const double tangent = tangentLengthOf(options, chain);
    const VerticalLayout v = verticalLayout(table, tangent);
    const double direction0 = directionFromBearing(frame.bearingDegrees);
    const Point2 start{frame.easting, frame.northing};
    // The plan is one straight as long as the profile, from the frame's point along its bearing.
    const Point2 end{start.x + v.length * std::cos(direction0),
                     start.y + v.length * std::sin(direction0)};
    const VerticalSegment& first = v.segments.front();
    const VerticalSegment& last = v.segments.back();

    std::string x = opening(options);
    x += "  <Alignments name=\"" + xmlText(options.name) + "\">\n";
    x += "    <Alignment" + attribute("name", xmlText(options.name)) +
         attribute("length", n(v.length)) + attribute("staStart", n(v.startChainage)) + ">\n";
    x += "      <CoordGeom>\n";
    x += "        <Line" + attribute("length", n(v.length)) +
         attribute("staStart", n(v.startChainage)) + ">" + point("Start", start) +
         point("End", end) + "</Line>\n";
    x += "      </CoordGeom>\n";
    x += "      <Profile" + attribute("name", xmlText(options.name)) +
         attribute("staStart", n(v.startChainage)) + ">\n";
    x += "        <ProfAlign" + attribute("name", xmlText(options.name)) + ">\n";
    // The first PVI sits at the start chainage and the height of the first segment.
    x += "          <PVI>" + n(v.startChainage) + " " + n(first.startHeight) + "</PVI>\n";
    // The curve's PVI is where the two gradients meet, carrying the table's length and radius.
    x += "          <CircCurve" + attribute("length", n(table.length)) +
         attribute("radius", n(table.radius)) + ">" + n(v.intersectionChainage) + " " +
         n(v.intersectionLevel) + "</CircCurve>\n";
    // The end height is the last segment's start height plus its gradient times its run, e.g. 99.5
    // for 50 m at -0.01 from 100.0.
    x += "          <PVI>" + n(v.startChainage + v.length) + " " +
         n(last.startHeight + last.startGradient * last.horizontalLength) + "</PVI>\n";
    x += "        </ProfAlign>\n      </Profile>\n";
    x += "    </Alignment>\n  </Alignments>\n</LandXML>\n";
    return x;
}

} // namespace curve::exchange
