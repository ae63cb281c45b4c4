/*
 * Adds an "Export report..." button to each of five calculator screens and, on a click, writes the
 * engineer's report of that screen as PDF or HTML. Each offerEngineerReport places the button,
 * either in the neighbour's box layout or at coordinates, and connectExport ties its click to
 * exportReport with a prepare function for that screen. A prepare function repeats the calculation
 * from the screen's current inputs and compares the texts it would show with what the controls
 * show. It then returns either a Refusal or a ReportMaker closure that holds copies of the inputs
 * and results. exportReport shows a refusal, or else asks for the curve name and file, builds the
 * report, renders it and writes it, and it remembers the last curve name and folder in the
 * settings.
 */
#include "engineer_report/export_report_qt.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "calculators/min_radius/frmMINRAD.h"
#include "calculators/speed/frmMPS.h"
#include "calculators/transition/frmTL.h"
#include "calculators/transition/transition_report.h"
#include "calculators/vertical_curve/frmVERTCU.h"
#include "calculators/weighted_speed/frmWTSP.h"
#include "common/number_text.h"
#include "common/report_file.h"
#include "curve_version.h"
#include "engineer_report/calculator_reports.h"
#include "engineer_report/report_pdf_qt.h"
#include "platform/logged_in_user.h"
#include "platform/navigation.h"
#include "platform/qt_text.h"
#include "platform/screen_registry.h"
#include "platform/table_list.h"
#include "screens/calculator_links.h"

namespace curve {

namespace {


// Settings group for the two remembered values, the keys "CurveName" and "Folder" used in
// exportReport.
const QString kSettingsSection = QStringLiteral("EngineerReport");
// exportReport compares the chosen filter with kHtmlFilter for equality, so the text offered to
// the dialog and the text compared must be the same object.
const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");
const QString kHtmlFilter = QStringLiteral("HTML for word processors (*.html *.htm)");

// Why a screen's figures cannot go into a report.
struct Refusal {
    // Always one of the header's static message constants, read with fromLatin1 when it is shown.
    const char* message;
};

// A control's text as the user sees it: a box's, a label's or a list's
// current text; empty for a name the screen does not have.
QString shownText(const QWidget& screen, const char* name) {
    // findChild searches all descendants by object name. A control of any other type, such as a
    // button, falls through to empty, the same as a missing name.
    const QObject* control = screen.findChild<QObject*>(QString::fromLatin1(name));
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return {};
}

// The items' texts in list order. When there is no QListWidget of that name the result is empty,
// which matches only an empty expected list.
QStringList listLines(const QWidget& screen, const char* name) {
    QStringList lines;
    if (const auto* list = screen.findChild<QListWidget*>(QString::fromLatin1(name))) {
        lines.reserve(list->count());
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
    }
    return lines;
}

// Whether the results a screen shows belong to the inputs on it: each named
// control shows its text of the calculation just repeated (blanks around it
// aside).  This is the one place to ask the screens' own marking of results
// left over from earlier inputs, once they keep one.
bool resultsAreCurrent(const QWidget& screen,
                       const std::vector<std::pair<const char*, std::string>>& expected) {
    // Both sides are trimmed, so a shown " 600 " matches a calculated "600". A missing control
    // reads as empty and matches only a blank expected text. The first mismatch ends the check.
    for (const auto& [name, text] : expected)
        if (shownText(screen, name).trimmed() != qs(std::string(trimBlanks(text))))
            return false;
    return true;
}

// A file name from the curve's name: letters, digits and a few safe marks.
QString fileStem(const QString& curveName, const QString& fallback) {
    // Every other character becomes '_'. For example, "Curve 12/A" gives "Curve_12_A".
    // isLetterOrNumber also keeps non-ASCII letters.
    QString stem;
    for (const QChar c : curveName.trimmed())
        stem += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') ||
                 c == QLatin1Char('.'))
                    ? c
                    : QLatin1Char('_');
    // Leading dots are removed, so "..x" gives "x", and ".." or an all-blank name ends empty and
    // takes the fallback.
    while (stem.startsWith(QLatin1Char('.')))
        stem.remove(0, 1);
    return stem.isEmpty() ? fallback : stem;
}

// The calculator field is not set here. The date uses 24-hour HH, matching the header's
// "yyyy-mm-dd hh:mm".
ReportTitleBlock titleBlock(ScreenRegistry& screens, const QString& curveName) {
    ReportTitleBlock title;
    title.program = "curve";
    title.version = CURVE_VERSION;
    title.curveName = ss(curveName.trimmed());
    title.dateTime = ss(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    title.user = ss(loggedInUserName(screens));
    return title;
}

// The report of what the screen shows, or the reason it cannot be made.
using ReportMaker = std::function<EngineerReport(const ReportTitleBlock&)>;
using Prepared = std::variant<ReportMaker, Refusal>;

// Asks the curve's name and the file, then writes the report whole or not at all.
void exportReport(ScreenRegistry& screens, QWidget* screen, const QString& fallbackStem,
                  const std::function<Prepared()>& prepare) {
    // prepare runs before any dialog, so a refusal is shown without asking for a name. Any
    // std::exception it throws is reported as "not calculated", and `prepared` starts as that
    // refusal.
    Desktop& desktop = screens.desktop();
    Prepared prepared = Refusal{kReportNotCalculatedMessage};
    try {
        prepared = prepare();
    } catch (const std::exception&) {
        prepared = Refusal{kReportNotCalculatedMessage};
    }
    if (const Refusal* refusal = std::get_if<Refusal>(&prepared)) {
        desktop.message(screen, QString::fromLatin1(refusal->message));
        return;
    }
    // The last name is offered again. The new name is saved as soon as it is confirmed, even if
    // the file dialog is cancelled afterwards.
    const QString lastName = desktop.setting(kSettingsSection, QStringLiteral("CurveName"), {});
    const std::optional<QString> name =
        desktop.inputText(screen, QString::fromLatin1(kCurveNamePrompt), lastName,
                          QString::fromLatin1(kExportDialogTitle));
    if (!name)
        return;
    desktop.setSetting(kSettingsSection, QStringLiteral("CurveName"), *name);
    // Defaults to the current directory. It is only replaced after a successful write.
    const QString folder =
        desktop.setting(kSettingsSection, QStringLiteral("Folder"), QDir::currentPath());
    const QString suggested =
        QDir(folder).absoluteFilePath(fileStem(*name, fallbackStem) + QStringLiteral(".pdf"));
    const Desktop::SaveChoice choice = desktop.saveFileAs(
        screen, QString::fromLatin1(kExportDialogTitle), suggested, {kPdfFilter, kHtmlFilter});
    if (choice.path.isEmpty())
        return;
    // The typed suffix decides first and the filter only breaks a tie. "a.htm" gives HTML, "a"
    // with the HTML filter gives HTML, "a.pdf" with the HTML filter gives PDF, and "a.txt" with
    // the PDF filter gives PDF. The path keeps its name as typed.
    const QString suffix = QFileInfo(choice.path).suffix().toLower();
    const bool html = suffix == QStringLiteral("html") || suffix == QStringLiteral("htm") ||
                      (suffix != QStringLiteral("pdf") && choice.filter == kHtmlFilter);
    const QString path = QFileInfo(choice.path).absoluteFilePath();
    try {
        // The report is built only now, with a title block stamped at export time, from the values
        // the maker captured when prepare ran.
        const EngineerReport report = std::get<ReportMaker>(prepared)(titleBlock(screens, *name));
        std::string bytes;
        if (html) {
            bytes = engineerReportHtmlWithPlot(report);
        } else {
            const QByteArray pdf = engineerReportPdf(report);
            bytes.assign(pdf.constData(), static_cast<std::size_t>(pdf.size()));
        }
        // encodeName turns the path into the local file system's encoding. A FileError gets its
        // own message; any other exception shows its what() text.
        writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    } catch (const FileError& error) {
        desktop.message(screen, qs(reportNotWrittenMessage(error)));
        return;
    } catch (const std::exception& error) {
        desktop.message(screen, QStringLiteral("The engineer's report could not be made: ") +
                                    QString::fromLocal8Bit(error.what()));
        return;
    }
    // Reached only when the file was written, so a failed export leaves the remembered folder as
    // it was.
    desktop.setSetting(kSettingsSection, QStringLiteral("Folder"), QFileInfo(path).absolutePath());
}

// The object name kExportReportButton lets other code find the button. Placing it in a layout is
// left to the callers.
QPushButton* makeButton(QWidget* parent) {
    auto* button = new QPushButton(QString::fromLatin1(kExportReportCaption), parent);
    button->setObjectName(QString::fromLatin1(kExportReportButton));
    button->setToolTip(QStringLiteral(
        "The engineer's report of these results, as PDF or as HTML for a word processor"));
    return button;
}

// The layout that holds `widget`, searched from its parent's top layout.
QBoxLayout* boxLayoutOf(QLayout* layout, QWidget* widget) {
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return qobject_cast<QBoxLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i)
        if (QBoxLayout* found = boxLayoutOf(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

// The button right after `neighbour` in its row of buttons.
QPushButton* buttonBeside(QWidget* neighbour) {
    // In a box layout the button goes in right after the neighbour. Otherwise it takes the
    // neighbour's size, 10 px to its right. Tab order follows the neighbour in both cases.
    QWidget* parent = neighbour->parentWidget();
    QPushButton* button = makeButton(parent);
    if (QBoxLayout* row = boxLayoutOf(parent->layout(), neighbour)) {
        row->insertWidget(row->indexOf(neighbour) + 1, button);
    } else {
        button->setGeometry(neighbour->geometry().translated(neighbour->width() + 10, 0));
    }
    QWidget::setTabOrder(neighbour, button);
    return button;
}

// The button at a free place of a screen laid out by coordinates, wide
// enough for its caption.
QPushButton* buttonAt(QWidget* parent, const QRect& place) {
    // The width is at least the caption's size hint, so a place 180 wide with a caption needing
    // 200 gives 200. show() is needed because a child added to an already shown parent stays
    // hidden.
    QPushButton* button = makeButton(parent);
    button->setGeometry(place.x(), place.y(), std::max(place.width(), button->sizeHint().width()),
                        place.height());
    button->show();
    return button;
}

// The connection's context is the screen, so it ends when the screen is destroyed. screens and
// screen are held by reference; fallbackStem and prepare are copied. The inner [&] lambda is only
// called during exportReport.
template <class Screen>
QPushButton* connectExport(QPushButton* button, ScreenRegistry& screens, Screen& screen,
                           const QString& fallbackStem,
                           std::function<Prepared(ScreenRegistry&, Screen&)> prepare) {
    QObject::connect(
        button, &QPushButton::clicked, &screen, [&screens, &screen, fallbackStem, prepare] {
            exportReport(screens, &screen, fallbackStem, [&] { return prepare(screens, screen); });
        });
    return button;
}

// Pairs the gauge choice with the current text of "Combo1".
GaugeAndRoute gaugeAndRoute(const QWidget& screen, GaugeChoice gauge) {
    return {gauge, ss(shownText(screen, "Combo1"))};
}

// Recalculates from the screen's input and requires all six result boxes to show the recalculated
// texts. "txtMinrad" is checked only when the result has a minimum radius. The maker captures
// copies of gauge, input and result.
Prepared prepareSpeed(ScreenRegistry&, frmMPS& screen) {
    const CurveSpeedInput input = screen.input();
    const CurveSpeedResult result = calculateCurveSpeed(input);
    const CurveSpeedTexts texts = curveSpeedTexts(result);
    std::vector<std::pair<const char*, std::string>> shown = {
        {"Text16", texts.maxSpeed},        {"Text17", texts.cant},
        {"Text18", texts.desirableLength}, {"Text19", texts.minimumLength},
        {"Text20", texts.cantDeficiency},  {"Text21", texts.cantExcess}};
    if (result.minimumRadius)
        shown.emplace_back("txtMinrad", texts.minimumRadius);
    if (!resultsAreCurrent(screen, shown))
        return Refusal{kReportStaleMessage};
    const GaugeAndRoute gauge = gaugeAndRoute(screen, screen.gauge());
    return ReportMaker([=](const ReportTitleBlock& title) {
        return speedEngineerReport(title, gauge, input, result);
    });
}

// Same pattern as prepareSpeed, with five boxes and no optional one.
Prepared prepareMinimumRadius(ScreenRegistry&, frmMINRAD& screen) {
    const MinimumRadiusInput input = screen.input();
    const MinimumRadiusResult result = calculateMinimumRadius(input);
    const MinimumRadiusTexts texts = minimumRadiusTexts(result);
    if (!resultsAreCurrent(screen, {{"Text3", texts.radius},
                                    {"Text17", texts.cant},
                                    {"Text18", texts.desirableLength},
                                    {"Text19", texts.minimumLength},
                                    {"Text20", texts.cantDeficiency}}))
        return Refusal{kReportStaleMessage};
    const GaugeAndRoute gauge = gaugeAndRoute(screen, screen.gauge());
    return ReportMaker([=](const ReportTitleBlock& title) {
        return minimumRadiusEngineerReport(title, gauge, input, result);
    });
}

// Radius and gauge come from the speed screen through the links, so a change there since this
// table was computed makes the labels differ and the export is refused. The train rows are copied
// now, not when the maker runs.
Prepared prepareWeightedSpeed(ScreenRegistry& screens, frmWTSP& screen) {
    const SpeedScreenLink& speed = links(screens).speedScreen();
    const RadiusReading radius = readWeightedRadius(ss(speed.radiusText()));
    const std::string gauge = ss(speed.dynamicGaugeText());
    const WeightedSpeedResult result = screen.table().compute(radius.radius, gauge);
    if (!resultsAreCurrent(screen, {{"Label4_0", radius.label},
                                    {"Label10", result.weightedSpeedText},
                                    {"Label11", result.equilibriumCantText},
                                    {"Label4_1", result.highestSpeedText},
                                    {"Label4_2", result.lowestSpeedText}}))
        return Refusal{kReportStaleMessage};
    const std::vector<TrainRow> trains = screen.table().rows();
    const WeightedSpeedSources sources{radius.label, gauge, ss(shownText(screen, "Text5"))};
    return ReportMaker([=](const ReportTitleBlock& title) {
        return weightedSpeedEngineerReport(title, trains, sources, result);
    });
}

// The table is held by shared_ptr, so copies of the std::function share it. The list must match
// line for line, in count and order.
Prepared prepareVerticalCurve(ScreenRegistry&, frmVERTCU& screen) {
    const VerticalCurveInput input = screen.input();
    auto table = std::make_shared<VerticalCurveTable>(verticalCurveTable(input));
    if (listLines(screen, "List1") != TableList::texts(verticalCurveListLines(*table)) ||
        !resultsAreCurrent(screen, {{"Label13", verticalCurveLengthText(table->length)}}))
        return Refusal{kReportStaleMessage};
    const GaugeChoice gauge = screen.gauge();
    return ReportMaker([=](const ReportTitleBlock& title) {
        return verticalCurveEngineerReport(title, gauge, input, *table);
    });
}

// The list is accepted in either of its two forms. Which box the calculation writes back to
// depends on reference.writesStartBox, and that box is the one compared.
Prepared prepareTransition(ScreenRegistry&, frmTL& screen) {
    const TransitionBoxes boxes = screen.boxes();
    auto layout = std::make_shared<TransitionLayout>(transitionLayout(readTransitionBoxes(boxes)));
    // The list holds the screen's lines after "CALCULATE", the report's after
    // "SAVE/PRINT".
    const QStringList lines = listLines(screen, "List1");
    const bool tableShown = lines == TableList::texts(transitionListLines(*layout)) ||
                            lines == TableList::texts(transitionReportLines(*layout));
    const char* writtenBack = layout->reference.writesStartBox ? "Text5" : "Text4";
    if (!tableShown ||
        !resultsAreCurrent(screen, {{writtenBack, layout->reference.writeBackText},
                                    {"Label11", transitionShiftText(*layout)},
                                    {"Label13", transitionCircularLengthText(*layout)},
                                    {"Label7", transitionEndChainageText(*layout)}}))
        return Refusal{kReportStaleMessage};
    return ReportMaker([=](const ReportTitleBlock& title) {
        return transitionEngineerReport(title, boxes, *layout);
    });
}

// Falls back to the screen itself when no child has that name, so the callers always get a widget.
template <class Screen> QWidget* child(Screen& screen, const char* name) {
    QWidget* widget = screen.template findChild<QWidget*>(QString::fromLatin1(name));
    return widget ? widget : &screen;
}

} // namespace

// Fixed place: x 780, y 434, 180 by 36, widened if the caption needs it.
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmMPS& screen) {
    // Under the transition lengths, clear of the constants.
    return connectExport<frmMPS>(buttonAt(&screen, QRect(780, 434, 180, 36)), screens, screen,
                                 QStringLiteral("speed"), prepareSpeed);
}

// Placed 10 px right of CALCULATE, in the same parent and at the same size.
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmMINRAD& screen) {
    QWidget* calculate = child(screen, "cmdCALCULATE");
    const QRect place = calculate->geometry().translated(calculate->width() + 10, 0);
    return connectExport<frmMINRAD>(buttonAt(calculate->parentWidget(), place), screens, screen,
                                    QStringLiteral("minimum-radius"), prepareMinimumRadius);
}

// Example: with CLOSE at x 100, y 200, 120 by 30, bottom() is 229, so the button is placed at
// (110, 238), 110 by 30, leaving 8 px free between the two.
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmWTSP& screen) {
    // The next place in the column of buttons, after "CLOSE".
    QWidget* close = child(screen, "Command5");
    // Its left edge clears the result boxes that reach under the column.
    const QRect place(close->x() + 10, close->geometry().bottom() + 9, close->width() - 10,
                      close->height());
    return connectExport<frmWTSP>(buttonAt(close->parentWidget(), place), screens, screen,
                                  QStringLiteral("weighted-speed"), prepareWeightedSpeed);
}

// Inserted after "Command5" in its row, or beside it.
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmVERTCU& screen) {
    return connectExport<frmVERTCU>(buttonBeside(child(screen, "Command5")), screens, screen,
                                    QStringLiteral("vertical-curve"), prepareVerticalCurve);
}

// Inserted after "Command3" in its row, or beside it.
QPushButton* offerEngineerReport(ScreenRegistry& screens, frmTL& screen) {
    return connectExport<frmTL>(buttonBeside(child(screen, "Command3")), screens, screen,
                                QStringLiteral("transition"), prepareTransition);
}

} // namespace curve
