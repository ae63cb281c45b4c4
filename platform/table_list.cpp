/*
 * Ties a list widget of table lines to a plot view built inside a placeholder, and keeps the table
 * text that copying hands out. fill appends the lines, stores the text, then draws the plot, while
 * clear empties all three. The copy action installed on the list asks for the table only when it
 * fires, so it copies whatever text fill last stored.
 */
#include "platform/table_list.h"

#include <QAbstractItemView>
#include <QAction>
#include <QFontDatabase>
#include <QListWidget>
#include <QMimeData>

#include "common/errors.h"
#include "platform/desktop.h"
#include "platform/plot_view.h"

namespace curve {

TableList::TableList(QListWidget* list, QWidget* plotPlaceholder, Desktop& desktop,
                     const QString& fileBase)
    : list_(list), plot_(installPlotView(plotPlaceholder, &desktop, fileBase)) {
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setUniformItemSizes(true);
    // The lambda reads text_ through `this` when it fires, so the TableList must outlive the
    // list's copy action.
    installTableCopy(list, desktop, [this] { return text_; });
}

void TableList::clear() {
    list_->clear();
    plot_->clear();
    text_ = {};
}

void TableList::fill(const QStringList& lines, const std::function<Plot()>& makePlot,
                     TableText text) {
    // addItems appends to the lines already listed, so callers clear() before refilling.
    list_->addItems(lines);
    text_ = std::move(text);
    // A CalculationError leaves the plot as it was while the list and copy text stay filled; any
    // other exception propagates.
    try {
        plot_->setPlot(makePlot());
    } catch (const CalculationError&) {
        // The figures have no scale to draw them on; the list shows them.
    }
}

QStringList TableList::texts(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    // Each byte becomes one Latin-1 character, and the explicit length keeps any embedded zero
    // byte.
    for (const std::string& line : lines)
        texts.append(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    return texts;
}

void copyTable(Desktop& desktop, const TableText& table) {
    // With no rows the clipboard is left as it is.
    if (table.rows.empty())
        return;
    // The mime data is handed to the desktop, which takes it.
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(tableTsv(table)));
    data->setHtml(QString::fromStdString(tableHtml(table)));
    desktop.setClipboard(data);
}

void installTableCopy(QAbstractItemView* view, Desktop& desktop, std::function<TableText()> table) {
    auto* action = new QAction(QStringLiteral("Copy table"), view);
    action->setObjectName(view->objectName() + QStringLiteral("CopyTable"));
    action->setShortcut(QKeySequence::Copy);
    // Ctrl+C fires only while this view has focus, so two tables on one form do not compete for
    // the shortcut.
    action->setShortcutContext(Qt::WidgetShortcut);
    // The desktop is captured by reference and must outlive the view.
    QObject::connect(action, &QAction::triggered, view,
                     [&desktop, table = std::move(table)] { copyTable(desktop, table()); });
    view->addAction(action);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace curve
