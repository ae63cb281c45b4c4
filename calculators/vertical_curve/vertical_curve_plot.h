#pragma once
// The station table of a vertical curve as a plot: reduced level against
// chainage, with both gradients through the point of intersection.
#include "calculators/vertical_curve/vertical_curve.h"
#include "common/plot.h"

namespace curve {

// The gradients run on a quarter of the curve length beyond its ends, and are
// labelled as the screen's sketch labels them: A on the first gradient at the
// start of the curve, C the intersection, B on the second gradient at the end.
// Throws as the table does for boxes that are not numbers.
Plot verticalCurvePlot(const VerticalCurveInput& input, const VerticalCurveTable& table);

} // namespace curve
