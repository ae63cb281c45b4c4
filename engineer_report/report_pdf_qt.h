#pragma once
// The engineer's report rendered by Qt: as a PDF document (A4, paginated here
// so that the table's header repeats on every page and every page says
// "page i of n") and as HTML with the plot as an embedded picture.
#include <QByteArray>
#include <QImage>

#include "engineer_report/engineer_report.h"

namespace curve {

QByteArray engineerReportPdf(const EngineerReport& report);

// The plot as a picture of `width` x `height` pixels (for the HTML).
QImage engineerReportPlotImage(const Plot& plot, int width, int height);

// engineerReportHtml with the plot as a PNG picture inside it.
std::string engineerReportHtmlWithPlot(const EngineerReport& report);

} // namespace curve
