#include "platform/table_list.h"

#include <QFontDatabase>
#include <QListWidget>
#include <exception>

#include "platform/plot_view.h"

namespace curve {

TableList::TableList(QListWidget* list, QWidget* plotPlaceholder)
    : list_(list), plot_(installPlotView(plotPlaceholder)) {
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setUniformItemSizes(true);
}

void TableList::clear() {
    list_->clear();
    plot_->clear();
}

void TableList::fill(const QStringList& lines, const std::function<Plot()>& makePlot) {
    list_->addItems(lines);
    try {
        plot_->setPlot(makePlot());
    } catch (const std::exception&) {
    }
}

QStringList TableList::texts(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        texts.append(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    return texts;
}

} // namespace curve
