/*
 * Runs the vertical curve screen. input() reads every box as typed text into a VerticalCurveInput.
 * Every change to a box, option or route empties the list, so a table on show always belongs to
 * the current boxes. The length label follows the typing through CURVELENGTH, and lengthCheck
 * shows a failure only when the box it blames is left. RUN fills the list and plot, SAVE/PRINT
 * writes the report and keeps it for OPEN/PRINT. Two sketches, summit and sag, are painted from
 * one set of points mirrored top to bottom, and their labels copy the gradient and intersection
 * boxes.
 */
#include "calculators/vertical_curve/frmVERTCU.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "calculators/vertical_curve/vertical_curve_plot.h"
#include "calculators/vertical_curve/vertical_curve_report.h"
#include "common/errors.h"
#include "engineer_report/export_report_qt.h"
#include "exchange/frmEXPORT.h"
#include "platform/navigation.h"
#include "platform/plot_view.h"
#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "platform/table_list.h"
#include "screens/calculator_links.h"
#include "screens/gauge_constants.h"
#include "standards/standards_model.h"
#include "ui_frmVERTCU.h"

using curve::qs;
using curve::ss;

namespace {

// The sketches in the coordinates of their drawing area (296 x 190): the
// summit's intersection at the top, the sag's at the bottom.
constexpr int kSketchHeight = 190;
// The summit's points. The sag uses the same x and flips y about the 190 height, so A (22,160)
// becomes (22,30).
const QPointF kSummitA(22, 160), kSummitC(140, 36), kSummitB(276, 136);
QPointF sketchPoint(QPointF summitPoint, bool summit) {
    return summit ? summitPoint : QPointF(summitPoint.x(), kSketchHeight - summitPoint.y());
}

// The small gradient triangle on the line from `from` to `to`: its corners
// where the line enters and leaves it, and the right angle.
struct Triangle {
    QPointF p, q, corner;
};
// t0 and t1 are fractions along the line. The corner takes q's x and p's y, so one leg is level
// and the other vertical. On A–C with 0.3 and 0.55, p is (57.4,122.8), q is (86.9,91.8) and the
// corner is (86.9,122.8).
Triangle triangleOn(QPointF from, QPointF to, double t0, double t1) {
    const QPointF p = from + (to - from) * t0;
    const QPointF q = from + (to - from) * t1;
    return {p, q, QPointF(q.x(), p.y())};
}

} // namespace

frmVERTCU::frmVERTCU(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmVERTCU) {
    ui->setupUi(this);
    // Each array holds the summit (0) and sag (1) copy of a sketch widget, indexed as in
    // placeSketchLabels and copySketchLabels.
    Frame3 = {ui->Frame3_0, ui->Frame3_1};
    Label20 = {ui->Label20_0, ui->Label20_1};
    Label22 = {ui->Label22_0, ui->Label22_1};
    Label23 = {ui->Label23_0, ui->Label23_1};
    Label24 = {ui->Label24_0, ui->Label24_1};

    curve::setBackground(this, curve::kLightGrey);
    // The sag sketch covers the summit sketch when it is shown.
    curve::setBackground(ui->Frame3_1, curve::kLightGrey);
    // The sag frame starts hidden, so the summit sketch shows until Option2 shows the sag one.
    ui->Frame3_1->hide();
    for (int i = 0; i < 2; ++i)
        placeSketchLabels(i);
    // The sketch areas are painted by eventFilter, not by their own paint code.
    ui->sketch_0->installEventFilter(this);
    ui->sketch_1->installEventFilter(this);

    table_ = std::make_unique<curve::TableList>(ui->List1, ui->plotLevels, screens_.desktop(),
                                                QStringLiteral("levels"));
    placeListHeadings();
    ui->Combo1->setInsertPolicy(QComboBox::NoInsert);

    // lengthCheck puts the focus back on the box itself when it reports a failure.
    checks_ = std::make_unique<curve::FocusChecks>(this);
    // The length follows the boxes as they are typed; a box that makes it
    // impossible says so when it is left.
    for (QLineEdit* box : {ui->Text1, ui->Text2, ui->Text15})
        checks_->add(box, [this, box] { return lengthCheck(box); });
    checks_->setDefaultButton(ui->cmdRUN);

    // The handler runs only on the toggle that checks an option, not on the one that unchecks the
    // option left behind, so each pick runs one handler.
    auto onSelect = [this](QRadioButton* option, void (frmVERTCU::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSelect(ui->optBG, &frmVERTCU::optBG_Click);
    onSelect(ui->optMG, &frmVERTCU::optMG_Click);
    onSelect(ui->optOTHERS, &frmVERTCU::optOTHERS_Click);
    onSelect(ui->Option1, &frmVERTCU::Option1_Click);
    onSelect(ui->Option2, &frmVERTCU::Option2_Click);
    // A pick from the list and typed text both run the radius rule.
    connect(ui->Combo1, &QComboBox::editTextChanged, this, &frmVERTCU::Combo1_Change);
    connect(ui->Combo1, &QComboBox::activated, this, &frmVERTCU::Combo1_Change);
    connect(ui->Text1, &QLineEdit::textChanged, this, &frmVERTCU::Text1_Change);
    connect(ui->Text2, &QLineEdit::textChanged, this, &frmVERTCU::Text2_Change);
    connect(ui->Text3, &QLineEdit::textChanged, this, &frmVERTCU::Text3_Change);
    connect(ui->Text4, &QLineEdit::textChanged, this, &frmVERTCU::Text4_Change);
    connect(ui->Text15, &QLineEdit::textChanged, this, &frmVERTCU::Text15_Change);
    connect(ui->txtCHORD, &QLineEdit::textChanged, this, &frmVERTCU::txtCHORD_Change);
    // Key presses in these two boxes reach Text1_KeyPress and Text2_KeyPress through eventFilter,
    // separately from textChanged.
    ui->Text1->installEventFilter(this);
    ui->Text2->installEventFilter(this);
    connect(ui->Command1, &QPushButton::clicked, this, &frmVERTCU::Command1_Click);
    connect(ui->cmdRUN, &QPushButton::clicked, this, &frmVERTCU::cmdRUN_Click);
    connect(ui->Command5, &QPushButton::clicked, this, &frmVERTCU::Command5_Click);
    connect(ui->Command6, &QPushButton::clicked, this, &frmVERTCU::Command6_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &frmVERTCU::Command3_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &frmVERTCU::Command4_Click);
    connect(ui->Command7, &QPushButton::clicked, this, &frmVERTCU::Command7_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmVERTCU::Command2_Click);
    // Export reads the boxes and the list's texts at the moment of export.
    frmEXPORT::addExportEntry(this, ui->Command6, [this] {
        frmEXPORT::exportVerticalCurve(screens_, this, input(), frmEXPORT::listTexts(ui->List1));
    });

    // Form_Load.
    resetQuestion();
    copySketchLabels(0);
    copySketchLabels(1);
    fillRoutes(QStringLiteral("A"), curve::GaugeChoice::BG);
    CURVELENGTH();
    emptyList();

    curve::offerEngineerReport(screens_, *this);
    curve::fitToScreen(this);
}

// ui was created with new in the constructor and is owned by this screen.
frmVERTCU::~frmVERTCU() {
    curve::detachScreen(this);
    delete ui;
}

curve::GaugeChoice frmVERTCU::gauge() const {
    return curve::chosenGauge(ui->optBG, ui->optMG);
}

// The boxes pass as text; reading them as numbers, and the errors that can bring, are left to the
// calculations that take VerticalCurveInput.
curve::VerticalCurveInput frmVERTCU::input() const {
    curve::VerticalCurveInput in;
    in.n1Text = ss(ui->Text1->text());
    in.n2Text = ss(ui->Text2->text());
    in.chPIText = ss(ui->Text3->text());
    in.rlPIText = ss(ui->Text4->text());
    in.radiusText = ss(ui->Text15->text());
    in.chainText = ss(ui->txtCHORD->text());
    in.routeText = ss(ui->Combo1->currentText());
    in.summit = ui->Option1->isChecked();
    return in;
}

void frmVERTCU::emptyList() {
    table_->clear();
}

void frmVERTCU::resetQuestion() {
    ui->Command1->setText(qs(curve::kGradientUncheckedCaption));
    ui->Label4->setText(qs(curve::kGradientQuestion));
}

// While a box is typed the length may be briefly impossible (a box emptied to
// be retyped): it then shows empty, and the message waits for the box to be
// left (lengthCheck) or RUN.
void frmVERTCU::CURVELENGTH() {
    try {
        ui->Label13->setText(
            qs(curve::verticalCurveLengthText(curve::verticalCurveLength(input()))));
    } catch (const curve::CalculationError&) {
        ui->Label13->clear();
    }
}

// The box being left gets the message when the length fails because of it;
// a failure of another box waits for that box or RUN.
bool frmVERTCU::lengthCheck(QLineEdit* box) {
    try {
        curve::verticalCurveLength(input());
        return true;
    } catch (const curve::CalculationError& error) {
        // The gradient names depend on summit or sag, so the blamed quantity is compared with the
        // name for the current option; Text15 is the radius.
        const bool summit = ui->Option1->isChecked();
        const std::string_view name = box == ui->Text1   ? curve::firstGradientName(summit)
                                      : box == ui->Text2 ? curve::secondGradientName(summit)
                                                         : curve::kVerticalCurveRadiusName;
        // A failure blamed on another quantity lets the focus move on; that box reports it when it
        // is left, or RUN does.
        if (error.quantity() != name)
            return true;
        curve::tellCalculationError(screens_, this, error);
        box->setFocus();
        return false;
    }
}

// The route text is set while the list is empty, so the radius rule runs on
// it as on any change of the text; the items then join without changing it.
void frmVERTCU::fillRoutes(const QString& routeText, curve::GaugeChoice gauge) {
    // Clearing, then setting an empty text, then the route makes the text change even when the
    // route was already shown, so the radius rule always runs.
    ui->Combo1->clear();
    ui->Combo1->setEditText(QString());
    ui->Combo1->setEditText(routeText);
    // The blocker keeps addItem and setCurrentIndex(-1) from running Combo1_Change. The last
    // setEditText puts the route text back after the index is reset.
    const QSignalBlocker blocker(ui->Combo1);
    for (const std::string& route : curve::routeItems(gauge))
        ui->Combo1->addItem(qs(route));
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo1->setEditText(routeText);
}

// Each gauge option refills the routes with its default route, A for BG and Q for MG, before the
// length is worked out with any radius the rule set.
void frmVERTCU::optBG_Click() {
    emptyList();
    fillRoutes(QStringLiteral("A"), curve::GaugeChoice::BG);
    CURVELENGTH();
}

void frmVERTCU::optMG_Click() {
    emptyList();
    fillRoutes(QStringLiteral("Q"), curve::GaugeChoice::MG);
    CURVELENGTH();
}

// Route and radius are typed under OTHERS; the radius keeps its value.
void frmVERTCU::optOTHERS_Click() {
    emptyList();
    ui->Combo1->clear();
    ui->Combo1->setEditText(QString());
}

void frmVERTCU::Combo1_Change() {
    emptyList();
    // When the rule gives no radius, the radius box is left as it was, so a typed radius stays for
    // a route the rule does not cover.
    const auto radius = curve::verticalCurveRadiusRule(curve::links(screens_).standards().table(),
                                                       gauge(), ss(ui->Combo1->currentText()));
    if (radius)
        ui->Text15->setText(qs(*radius));
}

void frmVERTCU::copySketchLabels(int index) {
    Label20[index]->setText(ui->Text1->text());
    Label22[index]->setText(ui->Text2->text());
    Label23[index]->setText(ui->Text3->text());
    Label24[index]->setText(ui->Text4->text());
}

void frmVERTCU::Option1_Click() {
    // The summit hides the sag frame. The sag shows its frame over the summit's without hiding it.
    emptyList();
    ui->Frame3_1->hide();
    ui->Frame3_0->show();
    copySketchLabels(0);
    // The two gradient captions swap their rising and falling wording between summit and sag.
    ui->Label2->setText(QStringLiteral(" RISING GRADIENT OF                      1  IN"));
    ui->Label3->setText(QStringLiteral(" FALLING GRADIENT OF                    1  IN"));
}

void frmVERTCU::Option2_Click() {
    emptyList();
    ui->Frame3_1->show();
    copySketchLabels(1);
    ui->Label2->setText(QStringLiteral(" FALLING GRADIENT OF                    1  IN"));
    ui->Label3->setText(QStringLiteral(" RISING GRADIENT OF                      1  IN"));
}

void frmVERTCU::Text1_KeyPress() {
    emptyList();
    resetQuestion();
    copySketchLabels(0);
    copySketchLabels(1);
}

void frmVERTCU::Text1_Change() {
    emptyList();
    resetQuestion();
    // Both sketches' labels follow the box, so switching between summit and sag always shows
    // current figures.
    Label20[0]->setText(ui->Text1->text());
    Label20[1]->setText(ui->Text1->text());
    CURVELENGTH();
}

void frmVERTCU::Text2_KeyPress() {
    emptyList();
    resetQuestion();
}

// A change without a keystroke (a paste from the menu) leaves the button's verdict.
void frmVERTCU::Text2_Change() {
    emptyList();
    ui->Label4->setText(qs(curve::kGradientQuestion));
    Label22[0]->setText(ui->Text2->text());
    Label22[1]->setText(ui->Text2->text());
    CURVELENGTH();
}

void frmVERTCU::Text3_Change() {
    emptyList();
    Label23[0]->setText(ui->Text3->text());
    Label23[1]->setText(ui->Text3->text());
    CURVELENGTH();
}

// The RL label follows the box, but the length is not recomputed here.
void frmVERTCU::Text4_Change() {
    emptyList();
    Label24[0]->setText(ui->Text4->text());
    Label24[1]->setText(ui->Text4->text());
}

void frmVERTCU::Text15_Change() {
    emptyList();
    CURVELENGTH();
}

// The chain interval is not used by the length label, so only the list is emptied.
void frmVERTCU::txtCHORD_Change() {
    emptyList();
}

// A gradient figure that is not a number (or is 0) gets the calculators'
// message and leaves the verdict as it was.
void frmVERTCU::Command1_Click() {
    // The list is emptied before the check, so even a failing check clears any table on show.
    emptyList();
    try {
        const curve::GradientVerdict verdict = curve::gradientCheck(
            ss(ui->Text1->text()), ss(ui->Text2->text()), ui->Option1->isChecked());
        ui->Label4->setText(qs(curve::gradientVerdictLabel(verdict)));
        ui->Command1->setText(qs(curve::gradientVerdictCaption(verdict)));
    } catch (const curve::CalculationError& error) {
        curve::tellCalculationError(screens_, this, error);
    }
}

void frmVERTCU::cmdRUN_Click() {
    const curve::VerticalCurveInput in = input();
    curve::VerticalCurveTable table;
    QStringList lines;
    // The table and its lines are both computed before the list is touched, so a failing RUN
    // leaves the previous list as it was.
    try {
        table = curve::verticalCurveTable(in);
        lines = curve::TableList::texts(curve::verticalCurveListLines(table));
    } catch (const curve::CalculationError& error) {
        curve::tellCalculationError(screens_, this, error);
        return;
    }
    emptyList();
    table_->fill(
        lines, [&] { return curve::verticalCurvePlot(in, table); },
        curve::verticalCurveTableText(table));
}

void frmVERTCU::Command5_Click() {
    const curve::VerticalCurveInput in = input();
    curve::VerticalCurveTable table;
    try {
        table = curve::verticalCurveTable(in);
    } catch (const curve::CalculationError& error) {
        curve::tellCalculationError(screens_, this, error);
        return;
    }
    // The name prompt comes only after the table succeeds. A cancelled prompt gives nullopt, which
    // goes to the report as no name and to the writer as an empty QString.
    const std::optional<QString> name =
        screens_.desktop().inputBox(this, QStringLiteral("PLEASE ENTER THE CURVE NAME"));
    std::string bytes;
    try {
        const std::optional<std::string> nameText =
            name ? std::optional<std::string>(ss(*name)) : std::nullopt;
        bytes = curve::verticalCurveReport(in, table, nameText);
    } catch (const curve::CalculationError& error) {
        curve::tellCalculationError(screens_, this, error);
        return;
    }
    // saved_ changes only when the write succeeds, so OPEN/PRINT keeps showing the last report
    // that was written.
    if (auto report = curve::writeReport(
            screens_, this, bytes,
            curve::reportWriter(QStringLiteral("vertical curve"), name.value_or(QString())))) {
        saved_ = std::move(report);
        screens_.desktop().message(this, curve::reportSavedMessage(*saved_));
    }
}

// OPEN / PRINT: the report SAVE wrote, else whatever "OUTPUT" holds.
void frmVERTCU::Command6_Click() {
    if (saved_)
        curve::navigation(screens_).showReport(this, *saved_);
    else
        curve::navigation(screens_).showReportWindow(this);
}

void frmVERTCU::Command3_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmHELP"), this);
}

void frmVERTCU::Command4_Click() {
    curve::navigation(screens_).show(QStringLiteral("FRMV0"), this);
}

void frmVERTCU::Command7_Click() {
    curve::startCalculator(screens_.desktop(), this);
}

void frmVERTCU::Command2_Click() {
    emptyList();
    curve::navigation(screens_).showMainMenu();
}

bool frmVERTCU::eventFilter(QObject* watched, QEvent* event) {
    // Key presses are only noted; they fall through to the base filter, so the box still receives
    // the key.
    if (event->type() == QEvent::KeyPress) {
        if (watched == ui->Text1)
            Text1_KeyPress();
        else if (watched == ui->Text2)
            Text2_KeyPress();
    } else if (event->type() == QEvent::Paint) {
        // Returning true after painting means the sketch area's own paint handling does not run.
        if (watched == ui->sketch_0 || watched == ui->sketch_1) {
            paintSketch(static_cast<QWidget*>(watched), watched == ui->sketch_0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The value labels sit beside what they label in the drawing: each gradient's
// figure along the level side of its triangle, the intersection's chainage and
// RL beside C.
void frmVERTCU::placeSketchLabels(int index) {
    const bool summit = index == 0;
    QWidget* area = summit ? ui->sketch_0 : ui->sketch_1;
    const QPointF offset = area->geometry().topLeft();
    const int h = fontMetrics().height();
    const QPointF a = sketchPoint(kSummitA, summit);
    const QPointF c = sketchPoint(kSummitC, summit);
    const QPointF b = sketchPoint(kSummitB, summit);
    auto belowOrAbove = [&](const Triangle& t) {
        // When q lies above p (y grows downward), the triangle stands above its level leg, so the
        // label goes 3 below it; otherwise it goes h + 3 above it. Either way it stays outside the
        // triangle. The label is centred on the level leg, less 20.
        const double y = t.q.y() < t.p.y() ? t.p.y() + 3 : t.p.y() - h - 3;
        return QPointF((t.p.x() + t.corner.x()) / 2.0 - 20, y);
    };
    const QPointF first = belowOrAbove(triangleOn(a, c, 0.3, 0.55));
    const QPointF second = belowOrAbove(triangleOn(c, b, 0.4, 0.7));
    // The chainage and RL labels take two rows starting at cRow: above C for the summit, and lower
    // for the sag. paintSketch uses the same cRow, so CH and RL line up with them.
    const double cRow = summit ? c.y() - 12 : c.y() - 2 * h + 12;
    // The label geometry is in the form's coordinates, so the drawing area's top-left is added to
    // each sketch point.
    Label20[index]->setGeometry(QRectF(first + offset, QSizeF(60, h)).toRect());
    Label22[index]->setGeometry(QRectF(second + offset, QSizeF(60, h)).toRect());
    Label23[index]->setGeometry(
        QRectF(QPointF(c.x() + 48, cRow) + offset, QSizeF(100, h)).toRect());
    Label24[index]->setGeometry(
        QRectF(QPointF(c.x() + 48, cRow + h) + offset, QSizeF(100, h)).toRect());
}

void frmVERTCU::paintSketch(QWidget* sketch, bool summit) {
    QPainter p(sketch);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF a = sketchPoint(kSummitA, summit);
    const QPointF c = sketchPoint(kSummitC, summit);
    const QPointF b = sketchPoint(kSummitB, summit);
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    p.drawLine(a, c);
    p.drawLine(c, b);
    p.setPen(QPen(Qt::black, 1));
    const int h = p.fontMetrics().height();
    for (const Triangle& t : {triangleOn(a, c, 0.3, 0.55), triangleOn(c, b, 0.4, 0.7)}) {
        p.drawLine(t.p, t.corner);
        p.drawLine(t.corner, t.q);
        // The "1" stands beside the vertical leg of each gradient triangle, at its middle height.
        p.drawText(QPointF(t.corner.x() + 4, (t.corner.y() + t.q.y()) / 2.0 + h / 3.0),
                   QStringLiteral("1"));
    }
    p.setBrush(Qt::black);
    for (const QPointF& point : {a, b, c})
        p.drawEllipse(point, 2.5, 2.5);
    p.drawText(a + QPointF(-14, 5), QStringLiteral("A"));
    p.drawText(b + QPointF(6, 5), QStringLiteral("B"));
    p.drawText(c + QPointF(-4, summit ? -7 : h), QStringLiteral("C"));
    const double cRow = summit ? c.y() - 12 : c.y() - 2 * h + 12;
    p.drawText(QPointF(c.x() + 20, cRow + p.fontMetrics().ascent()), QStringLiteral("CH"));
    p.drawText(QPointF(c.x() + 20, cRow + h + p.fontMetrics().ascent()), QStringLiteral("RL"));
}

// The headings stand over the columns of the list's lines, whose blanks place
// the figures in a fixed-width font.
void frmVERTCU::placeListHeadings() {
    // Headings are placed at character columns 3, 19, 33 and 57 times the width of a blank in the
    // list's font. With a 7-pixel blank and a 1-pixel frame, column 19 lands at 4 + 133 = 137.
    const QFontMetrics list(ui->List1->font());
    const int column = list.horizontalAdvance(QLatin1Char(' '));
    const int left = ui->List1->frameWidth() + 3;
    const int h = fontMetrics().height();
    const std::pair<QLabel*, int> headings[] = {
        {ui->Label16, 3}, {ui->Label17, 19}, {ui->Label18, 33}, {ui->Label27, 57}};
    for (const auto& [label, at] : headings) {
        label->adjustSize();
        // Each heading is centred vertically in the heading strip by its minimum height less one
        // font line.
        label->move(left + at * column, (ui->listHeadings->minimumHeight() - h) / 2);
    }
}
