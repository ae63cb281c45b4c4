/*
 * A dialog that saves a calculator screen's results as a file. Each static export entry first has
 * checkScreen recalculate the screen's inputs and compare them with what the screen shows. Only if
 * they match does it capture the recalculated records in Format closures and open a self-deleting,
 * window-modal frmEXPORT. The dialog fills its boxes from settings remembered under "Export". On
 * Export it reads the placement figures into a SettingOutFrame and DesignFileOptions, calls the
 * chosen format's write, and writes the file atomically. The settings are saved only after that
 * write succeeds. addExportEntry gives a screen the Ctrl+E action, and a button where its layout
 * allows, that starts one of these entries.
 */
#include "exchange/frmEXPORT.h"

#include <QAction>
#include <QBoxLayout>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "common/number_text.h"
#include "common/report_file.h"
#include "platform/navigation.h"
#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "platform/table_list.h"
#include "screens/calculator_links.h"
#include "ui_frmEXPORT.h"

namespace ex = curve::exchange;
using curve::qs;

// The three refusals of checkScreen, in the order it checks for them.
const QString frmEXPORT::kNothingToExport =
    QStringLiteral("There is nothing to export yet: calculate first.");
const QString frmEXPORT::kResultsNotCurrent =
    QStringLiteral("The results on the screen do not belong to the inputs shown: calculate "
                   "again, then export.");
const QString frmEXPORT::kCalculationFailed =
    QStringLiteral("The inputs shown give no solution (SOLUTION NOT POSSIBLE): there is nothing "
                   "to export.");

namespace {

// The settings group under which every remembered dialog box is stored.
const QString kSection = QStringLiteral("Export");

QStringList qsList(const std::vector<std::string>& lines) {
    return curve::TableList::texts(lines);
}

// Whether the screen shows the results its inputs give now: none of its
// results is marked stale by the screen kit (an input changed since the
// calculation), and the inputs, calculated again, give the results shown
// (this also covers a screen that marks nothing, and inputs that come from
// another screen).
bool resultsAreCurrent(const QWidget* screen, const QStringList& shown, const QStringList& fresh) {
    // Any descendant widget marked stale refuses at once, before the texts are compared.
    for (const QWidget* widget : screen->findChildren<QWidget*>()) {
        if (curve::isMarkedStale(widget)) {
            return false;
        }
    }
    // The lengths are compared first, so that fresh[i] below stays in range.
    if (shown.size() != fresh.size()) {
        return false;
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Leading and trailing spaces are ignored, so " 12.5" shown and "12.5" recalculated count
        // as the same result.
        if (shown[i].trimmed() != fresh[i].trimmed()) {
            return false;
        }
    }
    return true;
}

// Refuses (with its message) when there is nothing on the screen, the
// calculation fails or the screen's results are not those of its inputs.
template <class Compute>
bool checkScreen(curve::ScreenRegistry& screens, QWidget* screen, const QStringList& shown,
                 Compute compute) {
    // A list that is empty, or whose every text is blank, counts as nothing on the screen.
    bool anything = false;
    for (const QString& text : shown) {
        anything = anything || !text.trimmed().isEmpty();
    }
    if (!anything) {
        screens.desktop().message(screen, frmEXPORT::kNothingToExport);
        return false;
    }
    QStringList fresh;
    // compute also assigns the caller's captured records, which the caller uses after a true
    // result. Any std::exception from it is taken to mean the inputs give no solution.
    try {
        fresh = compute();
    } catch (const std::exception&) {
        screens.desktop().message(screen, frmEXPORT::kCalculationFailed);
        return false;
    }
    // The staleness check runs after compute, so a screen only passes when its inputs can still be
    // calculated.
    if (!resultsAreCurrent(screen, shown, fresh)) {
        screens.desktop().message(screen, frmEXPORT::kResultsNotCurrent);
        return false;
    }
    return true;
}

void showDialog(frmEXPORT* dialog) {
    // The dialog owns itself. The entry functions create it with new and keep no pointer, so
    // closing it frees it, and its ui with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Blocks only the screen's window that parents the dialog, not the whole application.
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

// The speed screen's cant for the same radius, when it shows a current one.
std::optional<double> speedScreenCant(curve::ScreenRegistry& screens, double radius) {
    // A speed screen that was never opened has calculated nothing, so no cant is offered.
    if (!curve::navigation(screens).find(QStringLiteral("frmMPS"))) {
        return std::nullopt; // not opened: nothing calculated there
    }
    const curve::SpeedScreenLink& speed = curve::links(screens).speedScreen();
    const QString cant = speed.cantText();
    try {
        // A cant is offered only when its text is not blank and the speed screen's radius reads to
        // exactly the same double. For example, radius 650 with a speed-screen radius of "650"
        // matches. Unreadable texts throw, the throw is swallowed, and nothing is offered.
        if (!cant.trimmed().isEmpty() &&
            curve::readNumber(speed.radiusText().toStdString()) == radius) {
            return curve::readNumber(cant.toStdString());
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

frmEXPORT::frmEXPORT(curve::ScreenRegistry& screens, QWidget* parent, const QString& what,
                     std::vector<Format> formats, Placement placement, const QString& baseName,
                     std::optional<double> offeredCant)
    : QDialog(parent), screens_(screens), ui(new Ui::frmEXPORT), formats_(std::move(formats)),
      placement_(placement) {
    ui->setupUi(this);
    ui->lblWhat->setText(what);
    // The combo items are added in formats_ order, so a combo index is also a formats_ index.
    // formats_ must not be empty, because front() is taken below.
    for (const Format& format : formats_) {
        ui->cboFormat->addItem(format.name);
    }
    curve::Desktop& desktop = screens_.desktop();
    // The file box starts as the remembered folder, or else the current directory, plus baseName
    // and the first format's suffix. For example, "<folder>/transition.csv".
    const QString folder = desktop.setting(kSection, QStringLiteral("Folder"), QDir::currentPath());
    ui->txtFile->setText(QDir(folder).filePath(baseName + formats_.front().suffix));
    ui->txtEasting->setText(
        desktop.setting(kSection, QStringLiteral("Easting"), QStringLiteral("0")));
    ui->txtNorthing->setText(
        desktop.setting(kSection, QStringLiteral("Northing"), QStringLiteral("0")));
    ui->txtLevel->setText(desktop.setting(kSection, QStringLiteral("Level"), QString()));
    ui->txtBearing->setText(
        desktop.setting(kSection, QStringLiteral("Bearing"), QStringLiteral("0")));
    // Any remembered hand other than "left", including a missing one, selects right.
    const bool right =
        desktop.setting(kSection, QStringLiteral("Hand"), QStringLiteral("right")) != "left";
    ui->optRight->setChecked(right);
    ui->optLeft->setChecked(!right);
    ui->txtTangent->setText(desktop.setting(kSection, QStringLiteral("Tangent"), QString()));
    // The placeholder stands for a blank tangent. A blank box reaches the writers as tangentLength
    // -1.
    ui->txtTangent->setPlaceholderText(QStringLiteral("one chain interval"));
    ui->txtName->setText(
        desktop.setting(kSection, QStringLiteral("Name"), QStringLiteral("Curve")));
    // The cant box is never filled from settings; only the speed screen's offered cant fills it.
    if (offeredCant) {
        ui->txtCant->setText(qs(curve::shortestText(*offeredCant)));
        ui->txtCant->setToolTip(
            QStringLiteral("The cant the speed screen calculated for this radius"));
    }
    const bool vertical = placement_ == Placement::Vertical;
    // A vertical curve is placed by a start point and bearing alone: the boxes are relabelled, and
    // the level, cant and hand rows are hidden.
    if (vertical) {
        ui->fraPlace->setTitle(QStringLiteral("Position of the straight alignment on the ground"));
        ui->lblEasting->setText(QStringLiteral("&Easting of its start (m)"));
        ui->lblNorthing->setText(QStringLiteral("&Northing of its start (m)"));
        ui->lblBearing->setText(QStringLiteral("Whole-circle &bearing (degrees)"));
        ui->lblTangent->setText(QStringLiteral("&Gradient length before and after (m)"));
        for (QWidget* field : std::initializer_list<QWidget*>{ui->txtLevel, ui->lblLevel,
                                                              ui->txtCant, ui->lblCant}) {
            ui->placeForm->setRowVisible(field, false);
        }
        ui->placeForm->setRowVisible(ui->lblHand, false);
    }
    // The signal is connected after the items are added, so adding them does not call the handler.
    // It is called once explicitly below to set the placement frame and suffix for the first
    // format.
    connect(ui->cboFormat, &QComboBox::currentIndexChanged, this, &frmEXPORT::cboFormat_Change);
    connect(ui->cmdExport, &QPushButton::clicked, this, &frmEXPORT::cmdExport_Click);
    connect(ui->cmdBrowse, &QPushButton::clicked, this, &frmEXPORT::cmdBrowse_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    cboFormat_Change();
}

frmEXPORT::~frmEXPORT() {
    delete ui;
}

void frmEXPORT::cboFormat_Change() {
    // clamps an index of -1, which means no current item, to the first format.
    const int index = std::max(0, ui->cboFormat->currentIndex());
    const Format& format = formats_[static_cast<std::size_t>(index)];
    // The placement boxes show only for a format that takes a position, and never for screens
    // built with Placement::None.
    ui->fraPlace->setVisible(format.placed && placement_ != Placement::None);
    // A file name ending as another format does takes this format's ending.
    QString file = ui->txtFile->text();
    // The first known suffix the name ends with is swapped for the chosen format's suffix. For
    // example, "transition.csv" becomes "transition.ifc" when IFC is chosen. A name with no known
    // ending is left as it stands.
    for (const Format& other : formats_) {
        if (file.endsWith(other.suffix)) {
            file.chop(other.suffix.size());
            ui->txtFile->setText(file + format.suffix);
            break;
        }
    }
    // The dialog is resized because the placement frame may have just appeared or disappeared.
    adjustSize();
}

void frmEXPORT::cmdBrowse_Click() {
    // Browsing starts in the folder of the name typed. An empty answer, such as a cancelled
    // browse, keeps the typed name.
    const QString chosen =
        screens_.desktop().saveFileName(this, QFileInfo(ui->txtFile->text()).absolutePath());
    if (!chosen.isEmpty()) {
        ui->txtFile->setText(chosen);
    }
}

bool frmEXPORT::readFigure(const char* box, const QString& label, double& value, bool optional,
                           bool& given) {
    // box must be the object name of a QLineEdit in this dialog; the lookup is by name.
    QLineEdit* edit = findChild<QLineEdit*>(QString::fromLatin1(box));
    const QString text = edit->text().trimmed();
    // given reports whether the box holds any text, even when that text then fails to read. A
    // blank optional box returns true and leaves value untouched. A blank required box goes to
    // readNumber like any other text.
    given = !text.isEmpty();
    if (!given && optional) {
        return true;
    }
    try {
        value = curve::readNumber(text.toStdString());
        return true;
    } catch (const std::exception&) {
        // The message quotes the untrimmed text, then moves focus to the box and selects its text
        // so it can be retyped.
        screens_.desktop().message(
            this, QStringLiteral("%1 is not a number: \"%2\".").arg(label, edit->text()));
        edit->setFocus();
        edit->selectAll();
        return false;
    }
}

void frmEXPORT::cmdExport_Click() {
    const Format& format =
        formats_[static_cast<std::size_t>(std::max(0, ui->cboFormat->currentIndex()))];
    const QString path = ui->txtFile->text().trimmed();
    if (path.isEmpty()) {
        screens_.desktop().message(this, QStringLiteral("Give the name of the file to write."));
        ui->txtFile->setFocus();
        return;
    }
    ex::SettingOutFrame frame;
    ex::DesignFileOptions options;
    // A blank name is written as "Curve".
    options.name = ui->txtName->text().trimmed().isEmpty()
                       ? std::string("Curve")
                       : ui->txtName->text().trimmed().toStdString();
    // Placement figures are read only when both the format and the screen use a position;
    // otherwise frame and options keep their defaults.
    const bool placed = format.placed && placement_ != Placement::None;
    const bool transition = placement_ == Placement::Transition;
    if (placed) {
        bool given = false;
        double level = 0.0;
        // -1 marks a tangent that was not given.
        double tangent = -1.0;
        double cant = 0.0;
        // The || chain stops at the first bad box, whose message readFigure has already shown.
        // Because the tangent is read last, given then describes only the tangent box.
        if (!readFigure("txtEasting", QStringLiteral("The easting"), frame.easting, false, given) ||
            !readFigure("txtNorthing", QStringLiteral("The northing"), frame.northing, false,
                        given) ||
            !readFigure("txtBearing", QStringLiteral("The bearing"), frame.bearingDegrees, false,
                        given) ||
            !readFigure("txtTangent", QStringLiteral("The tangent length"), tangent, true, given)) {
            return;
        }
        options.tangentLength = given ? tangent : -1.0;
        // A negative tangent that was given is refused before anything is written.
        if (given && tangent < 0) {
            screens_.desktop().message(this,
                                       QStringLiteral("The tangent length must be 0 or more."));
            return;
        }
        // Level, cant and hand apply only to transitions. A blank level or cant leaves the frame's
        // or options' default in place.
        if (transition) {
            if (!readFigure("txtLevel", QStringLiteral("The level"), level, true, given)) {
                return;
            }
            if (given) {
                frame.level = level;
            }
            if (!readFigure("txtCant", QStringLiteral("The cant"), cant, true, given)) {
                return;
            }
            if (given) {
                options.cantMm = cant;
            }
            frame.rightHand = ui->optRight->isChecked();
        }
    }
    std::string bytes;
    try {
        // The chosen format's closure may throw. The reason from e.what() is shown and nothing is
        // written.
        bytes = format.write(frame, options);
    } catch (const std::exception& e) {
        screens_.desktop().message(
            this, QStringLiteral("The file cannot be made: %1.").arg(qs(e.what())));
        return;
    }
    try {
        // Only curve::FileError is caught here; the path is normalised by cleanPath before
        // writing.
        curve::writeFileAtomically(QDir::cleanPath(path).toStdString(), bytes);
    } catch (const curve::FileError& e) {
        screens_.desktop().message(
            this, QStringLiteral("The file %1 was not written: %2.").arg(path, qs(e.reason())));
        return;
    }
    // Settings are saved only after a successful write, so a failed export leaves the remembered
    // boxes as they were. The folder is saved for every format. The other boxes, the name
    // included, are saved only for placed formats, and the cant is never saved.
    curve::Desktop& desktop = screens_.desktop();
    desktop.setSetting(kSection, QStringLiteral("Folder"), QFileInfo(path).absolutePath());
    if (placed) {
        desktop.setSetting(kSection, QStringLiteral("Easting"), ui->txtEasting->text().trimmed());
        desktop.setSetting(kSection, QStringLiteral("Northing"), ui->txtNorthing->text().trimmed());
        desktop.setSetting(kSection, QStringLiteral("Bearing"), ui->txtBearing->text().trimmed());
        desktop.setSetting(kSection, QStringLiteral("Tangent"), ui->txtTangent->text().trimmed());
        desktop.setSetting(kSection, QStringLiteral("Name"), ui->txtName->text().trimmed());
        if (transition) {
            desktop.setSetting(kSection, QStringLiteral("Level"), ui->txtLevel->text().trimmed());
            desktop.setSetting(kSection, QStringLiteral("Hand"),
                               ui->optRight->isChecked() ? QStringLiteral("right")
                                                         : QStringLiteral("left"));
        }
    }
    // Closing by accept also deletes the dialog, because of WA_DeleteOnClose.
    accept();
}

void frmEXPORT::addExportEntry(QWidget* screen, QAbstractButton* beside,
                               std::function<void()> onExport) {
    QWidget* parent = beside->parentWidget();
    QBoxLayout* row = nullptr;
    int at = -1;
    // Finds which of the parent's box layouts holds `beside`; at keeps its index there.
    for (QBoxLayout* candidate : parent->findChildren<QBoxLayout*>()) {
        at = candidate->indexOf(beside);
        if (at >= 0) {
            row = candidate;
            break;
        }
    }
    // The action is owned by the screen, and Ctrl+E works anywhere in the screen's window.
    auto* action = new QAction(QStringLiteral("Export..."), screen);
    action->setObjectName(QStringLiteral("actEXPORT"));
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(QStringLiteral("Save the table or the results as CSV, setting-out points, "
                                      "IFC or LandXML"));
    QObject::connect(action, &QAction::triggered, screen, [onExport] { onExport(); });
    screen->addAction(action);
    // The new button goes straight after `beside`, shares the action's text and tooltip, and
    // triggers the action when clicked.
    if (row) {
        auto* button = new QPushButton(action->text(), parent);
        button->setObjectName(QStringLiteral("cmdEXPORT"));
        button->setAutoDefault(false);
        button->setToolTip(action->toolTip());
        row->insertWidget(at + 1, button);
        QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    } else {
        // A screen placed by hand has no room for another button: the entry
        // is in its context menu.
        screen->setContextMenuPolicy(Qt::ActionsContextMenu);
    }
}

// Collects the list's item texts in display order, for use as a screen's shown lines.
QStringList frmEXPORT::listTexts(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

void frmEXPORT::exportTransition(curve::ScreenRegistry& screens, QWidget* screen,
                                 const curve::TransitionBoxes& boxes, const QStringList& shownLines,
                                 const QStringList& shownResults) {
    // If the table is empty, the whole list is cleared, so checkScreen refuses with nothing to
    // export even when result boxes hold text.
    QStringList shown = shownLines;
    shown << shownResults;
    if (shownLines.isEmpty()) {
        shown.clear();
    }
    curve::TransitionInput input;
    curve::TransitionLayout layout;
    // The lambda writes input and layout by reference. After a true result they hold the
    // recalculated records that the formats then capture.
    if (!checkScreen(screens, screen, shown, [&] {
            input = curve::readTransitionBoxes(boxes);
            layout = curve::transitionLayout(input);
            QStringList fresh = qsList(curve::transitionListLines(layout));
            fresh << qs(curve::transitionCircularLengthText(layout))
                  << qs(curve::transitionEndChainageText(layout))
                  << qs(curve::transitionShiftText(layout));
            return fresh;
        })) {
        return;
    }
    // Each format closure keeps its own copies of input and layout, so it no longer depends on the
    // screen once the dialog is open.
    auto make = [input, layout](ex::TransitionFormat f) {
        return [input, layout, f](const ex::SettingOutFrame& frame,
                                  const ex::DesignFileOptions& options) {
            return ex::transitionExport(f, input, layout, frame, options);
        };
    };
    // Each Format gives a name, a suffix, whether it is placed, and a write closure. Only the
    // table ignores position.
    std::vector<Format> formats{
        {QStringLiteral("Setting-out table (CSV)"), QStringLiteral(".csv"), false,
         make(ex::TransitionFormat::Table)},
        {QStringLiteral("Setting-out coordinates (CSV)"), QStringLiteral(".csv"), true,
         make(ex::TransitionFormat::SettingOut)},
        {QStringLiteral("Point list for a total station (name,E,N,Z)"), QStringLiteral(".txt"),
         true, make(ex::TransitionFormat::Points)},
        {QStringLiteral("IFC 4.3 alignment"), QStringLiteral(".ifc"), true,
         make(ex::TransitionFormat::Ifc)},
        {QStringLiteral("LandXML 1.2 alignment"), QStringLiteral(".xml"), true,
         make(ex::TransitionFormat::LandXml)},
    };
    // The transition dialog is the only one offered a cant, taken from the speed screen for the
    // same radius.
    showDialog(new frmEXPORT(screens, screen,
                             QStringLiteral("The transition curve of radius %1 m: %2 stations.")
                                 .arg(qs(curve::shortestText(input.radius)))
                                 .arg(layout.stations.size()),
                             std::move(formats), Placement::Transition,
                             QStringLiteral("transition"), speedScreenCant(screens, input.radius)));
}

void frmEXPORT::exportVerticalCurve(curve::ScreenRegistry& screens, QWidget* screen,
                                    const curve::VerticalCurveInput& input,
                                    const QStringList& shownLines) {
    curve::VerticalCurveTable table;
    double chain = 0.0;
    if (!checkScreen(screens, screen, shownLines, [&] {
            table = curve::verticalCurveTable(input);
            // The chain is read inside compute, so an unreadable chain text is refused as a
            // calculation that fails.
            chain = curve::readNumber(input.chainText);
            return qsList(curve::verticalCurveListLines(table));
        })) {
        return;
    }
    auto make = [table, chain](ex::VerticalFormat f) {
        return [table, chain, f](const ex::SettingOutFrame& frame,
                                 const ex::DesignFileOptions& options) {
            return ex::verticalExport(f, table, chain, frame, options);
        };
    };
    std::vector<Format> formats{
        {QStringLiteral("Station table (CSV)"), QStringLiteral(".csv"), false,
         make(ex::VerticalFormat::Table)},
        {QStringLiteral("IFC 4.3 alignment"), QStringLiteral(".ifc"), true,
         make(ex::VerticalFormat::Ifc)},
        {QStringLiteral("LandXML 1.2 alignment"), QStringLiteral(".xml"), true,
         make(ex::VerticalFormat::LandXml)},
    };
    showDialog(
        new frmEXPORT(screens, screen,
                      QStringLiteral("The %1 curve: %2 stations.")
                          .arg(input.summit ? QStringLiteral("summit") : QStringLiteral("sag"))
                          .arg(table.stations.size()),
                      std::move(formats), Placement::Vertical, QStringLiteral("vertical-curve")));
}

void frmEXPORT::exportSpeed(curve::ScreenRegistry& screens, QWidget* screen,
                            const curve::CurveSpeedInput& input, const QStringList& shownResults) {
    curve::CurveSpeedResult result;
    if (!checkScreen(screens, screen, shownResults, [&] {
            result = curve::calculateCurveSpeed(input);
            const curve::CurveSpeedTexts t = curve::curveSpeedTexts(result);
            return QStringList{qs(t.maxSpeed),      qs(t.cant),           qs(t.desirableLength),
                               qs(t.minimumLength), qs(t.cantDeficiency), qs(t.cantExcess),
                               qs(t.minimumRadius)};
        })) {
        return;
    }
    // The CSV is built once. Its closure ignores frame and options and returns the same bytes each
    // time.
    const std::string bytes = ex::resultSetCsv(ex::speedResultRows(input, result));
    std::vector<Format> formats{{QStringLiteral("Inputs and results (CSV)"), QStringLiteral(".csv"),
                                 false, [bytes](const auto&, const auto&) { return bytes; }}};
    showDialog(new frmEXPORT(screens, screen,
                             QStringLiteral("The speed screen's inputs and results."),
                             std::move(formats), Placement::None, QStringLiteral("speed")));
}

void frmEXPORT::exportMinimumRadius(curve::ScreenRegistry& screens, QWidget* screen,
                                    const curve::MinimumRadiusInput& input,
                                    const QStringList& shownResults) {
    curve::MinimumRadiusResult result;
    if (!checkScreen(screens, screen, shownResults, [&] {
            result = curve::calculateMinimumRadius(input);
            const curve::MinimumRadiusTexts t = curve::minimumRadiusTexts(result);
            return QStringList{qs(t.radius), qs(t.cant), qs(t.desirableLength), qs(t.minimumLength),
                               qs(t.cantDeficiency)};
        })) {
        return;
    }
    const std::string bytes = ex::resultSetCsv(ex::minimumRadiusResultRows(input, result));
    std::vector<Format> formats{{QStringLiteral("Inputs and results (CSV)"), QStringLiteral(".csv"),
                                 false, [bytes](const auto&, const auto&) { return bytes; }}};
    showDialog(new frmEXPORT(
        screens, screen, QStringLiteral("The minimum radius screen's inputs and results."),
        std::move(formats), Placement::None, QStringLiteral("minimum-radius")));
}

void frmEXPORT::exportWeightedSpeed(curve::ScreenRegistry& screens, QWidget* screen,
                                    const curve::TrainTable& table, const QString& radiusCaption,
                                    const QString& gaugeText, const QStringList& shownResults) {
    curve::WeightedSpeedResult result;
    double radius = 0.0;
    const std::string gauge = gaugeText.toStdString();
    if (!checkScreen(screens, screen, shownResults, [&] {
            // The radius is read from the caption inside compute, so an unreadable caption is
            // refused as a failed calculation.
            radius = curve::readWeightedRadius(radiusCaption.toStdString()).radius;
            result = table.compute(radius, gauge);
            return QStringList{qs(result.weightedSpeedText), qs(result.equilibriumCantText),
                               qs(result.highestSpeedText), qs(result.lowestSpeedText)};
        })) {
        return;
    }
    // The rows are taken once and used for both files and for the train count in the caption.
    const std::vector<curve::TrainRow> rows = table.rows();
    const std::string results =
        ex::resultSetCsv(ex::weightedSpeedResultRows(radius, gauge, rows, result));
    const std::string trains = ex::trainTableCsv(rows);
    // Both formats end in ".csv", so switching between them leaves the file name unchanged.
    std::vector<Format> formats{
        {QStringLiteral("Results (CSV)"), QStringLiteral(".csv"), false,
         [results](const auto&, const auto&) { return results; }},
        {QStringLiteral("Train table (CSV)"), QStringLiteral(".csv"), false,
         [trains](const auto&, const auto&) { return trains; }},
    };
    showDialog(new frmEXPORT(
        screens, screen, QStringLiteral("The weighted speed of %1 trains.").arg(rows.size()),
        std::move(formats), Placement::None, QStringLiteral("weighted-speed")));
}
