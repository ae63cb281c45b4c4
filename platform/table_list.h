#pragma once
// A calculator's table: the list of its lines, in a fixed-pitch font so that
// the padded columns line up, and the plot of the same table beside it,
// emptied and filled together.  The whole table copies with its headings
// (Ctrl+C or "Copy table"), the plot through its own context menu.
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "common/plot.h"
#include "common/table_text.h"

class QAbstractItemView;
class QListWidget;
class QWidget;

namespace curve {

class Desktop;
class PlotView;

class TableList {
public:
    // `plotPlaceholder` is a plain widget of the form that the plot fills;
    // `fileBase` names the plot's files ("levels" gives "levels.png").
    TableList(QListWidget* list, QWidget* plotPlaceholder, Desktop& desktop,
              const QString& fileBase);

    QListWidget* list() const { return list_; }
    PlotView* plot() const { return plot_; }
    void clear();
    // Lists `lines`, then draws `makePlot()`; a table whose figures cannot be
    // drawn to scale is still listed.  `text` is what copying the table gives.
    void fill(const QStringList& lines, const std::function<Plot()>& makePlot, TableText text);
    const TableText& text() const { return text_; }

    // The core's list lines (Latin-1) as list texts.
    static QStringList texts(const std::vector<std::string>& lines);

private:
    QListWidget* list_;
    PlotView* plot_;
    TableText text_;
};

// "Copy table" in the context menu of `view`, and Ctrl+C on it: the whole
// table that `table()` gives, headings first, as tab-separated text and as
// HTML on the clipboard (nothing when the table has no rows).
void installTableCopy(QAbstractItemView* view, Desktop& desktop, std::function<TableText()> table);

// The same as a command, for a button.
void copyTable(Desktop& desktop, const TableText& table);

} // namespace curve
