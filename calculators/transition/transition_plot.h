#pragma once
// The setting-out table of a transition as a plot: the offset from the tangent
// against the distance along it.
#include "calculators/transition/transition.h"
#include "common/plot.h"

namespace curve {

// The cubic parabola from the start of the transition (A, on the tangent) to
// its end, the tangent itself, and the listed stations.
Plot transitionPlot(const TransitionInput& input, const TransitionLayout& layout);

} // namespace curve
