#pragma once
// A calculator's table: the list of its lines, in a fixed-pitch font so that
// the padded columns line up, and the plot of the same table beside it,
// emptied and filled together.
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "common/plot.h"

class QListWidget;
class QWidget;

namespace curve {

class PlotView;

class TableList {
public:
    // `plotPlaceholder` is a plain widget of the form that the plot fills.
    TableList(QListWidget* list, QWidget* plotPlaceholder);

    PlotView* plot() const { return plot_; }
    void clear();
    // Lists `lines`, then draws `makePlot()`; a table whose figures cannot be
    // drawn to scale is still listed.
    void fill(const QStringList& lines, const std::function<Plot()>& makePlot);

    // The core's list lines (Latin-1) as list texts.
    static QStringList texts(const std::vector<std::string>& lines);

private:
    QListWidget* list_;
    PlotView* plot_;
};

} // namespace curve
