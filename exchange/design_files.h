#pragma once
// The transition curve and the vertical curve as design files for BIM and
// civil design programs: an IFC 4.3 alignment (IFC4X3_ADD2, a STEP physical
// file) and a LandXML 1.2 alignment.  Both are written from the calculation's
// own records and the layouts of alignment.h; docs/exchange.md tells how the
// tables' chainages map onto the files' distances.
#include <optional>
#include <string>

#include "calculators/transition/transition.h"
#include "calculators/vertical_curve/vertical_curve.h"
#include "exchange/alignment.h"

namespace curve::exchange {

struct DesignFileOptions {
    std::string name = "Curve";   // alignment name
    std::string timeStamp;        // "YYYY-MM-DDThh:mm:ss"; empty: now (UTC)
    double tangentLength = -1.0;  // m before and after the curve; negative: one chain
    std::optional<double> cantMm; // transition only: cant on the circular arc, mm
    double gaugeMm = 1750.0;      // rail head distance for the cant, mm
};

// Throws CalculationError when the curve cannot be laid out (see
// transitionHorizontal) or an option is out of range.
std::string transitionIfc(const TransitionInput& input, const TransitionLayout& layout,
                          const SettingOutFrame& frame, const DesignFileOptions& options);
std::string verticalCurveIfc(const VerticalCurveTable& table, double chain,
                             const SettingOutFrame& frame, const DesignFileOptions& options);

std::string transitionLandXml(const TransitionInput& input, const TransitionLayout& layout,
                              const SettingOutFrame& frame, const DesignFileOptions& options);
std::string verticalCurveLandXml(const VerticalCurveTable& table, double chain,
                                 const SettingOutFrame& frame, const DesignFileOptions& options);

// The length of the tangents before and after the curve that the files carry:
// the one in `options`, or one chain where none is given; throws
// CalculationError for a length below 0 or not finite.
double tangentLengthOf(const DesignFileOptions& options, double chain);

// The text of a STEP string (apostrophes and backslashes doubled, characters
// beyond ASCII as \X2\ ... \X0\), quotes included.
std::string stepString(std::string_view utf8);
// A STEP real: always with a decimal point ("1.", "0.5", "1.E-05").
std::string stepReal(double value);

} // namespace curve::exchange
