/*
 * Qt widget for the transition calculator; the constructor wires the input boxes, the two
 * reference options and five buttons, and registers the export and engineer-report entries.
 * CALCULATE and SAVE/PRINT both go through computeAndWriteBack, which reads the raw box texts from
 * boxes(), writes the chainage derived from the other box back into its own box, and computes the
 * layout. Each of them then fills the TableList (the list and its plot) and the three result
 * labels. StaleResults is shared state: it watches every input, marks the labels, list and plot
 * stale on an edit or a failed run, and calculated() clears the mark. drawPicture renders a fixed
 * sketch that does not depend on any input.
 */
#include "calculators/transition/frmTL.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "calculators/transition/transition_plot.h"
#include "calculators/transition/transition_report.h"
#include "common/errors.h"
#include "engineer_report/export_report_qt.h"
#include "exchange/frmEXPORT.h"
#include "platform/navigation.h"
#include "platform/plot_view.h"
#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "platform/table_list.h"
#include "ui_frmTL.h"

using curve::qs;
using curve::ss;

namespace {} // namespace

// setupUi must run first, since every later step reaches widgets through ui. table_ is created
// before stale_ registers results because its plot() is one of them.
frmTL::frmTL(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmTL) {
    ui->setupUi(this);
    curve::setBackground(this, curve::kLightGrey);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    ui->Label4->setFont(fixed);
    ui->Picture1->setPixmap(drawPicture(ui->Picture1->minimumSize()));
    table_ = std::make_unique<curve::TableList>(ui->List1, ui->plotOffsets, screens_.desktop(),
                                                QStringLiteral("offsets"));
    stale_ = new curve::StaleResults(this);
    // Editing any of these boxes, or toggling either option, marks the results stale until the
    // next successful run.
    stale_->watch({ui->Text1, ui->Text2, ui->Text3, ui->Text4, ui->Text5, ui->txtCHORD, ui->Option1,
                   ui->Option2});
    stale_->addResults({ui->Label11, ui->Label13, ui->Label7, ui->List1, table_->plot()});

    checks_ = std::make_unique<curve::FocusChecks>(this);
    checks_->setDefaultButton(ui->cmdRUN);

    // toggled fires both for the button turning off and for the one turning on; only the newly
    // checked button runs its handler.
    connect(ui->Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click();
    });
    connect(ui->Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click();
    });
    connect(ui->cmdRUN, &QPushButton::clicked, this, &frmTL::cmdRUN_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &frmTL::Command3_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &frmTL::Command4_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmTL::Command2_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmTL::Command1_Click);
    // The export passes the raw boxes, the list rows, and the results in the order circular
    // length, end chainage, shift.
    frmEXPORT::addExportEntry(this, ui->Command4, [this] {
        frmEXPORT::exportTransition(screens_, this, boxes(), frmEXPORT::listTexts(ui->List1),
                                    {ui->Label13->text(), ui->Label7->text(), ui->Label11->text()});
    });

    curve::offerEngineerReport(screens_, *this);
    curve::fitToScreen(this);
}

frmTL::~frmTL() {
    curve::detachScreen(this);
    delete ui;
}

void frmTL::DELAY() {
    curve::DELAY(screens_);
}

// Texts are copied unparsed; readTransitionBoxes turns them into numbers.
curve::TransitionBoxes frmTL::boxes() const {
    curve::TransitionBoxes b;
    b.length = ss(ui->Text1->text());
    b.radius = ss(ui->Text2->text());
    b.deviation = ss(ui->Text3->text());
    b.chain = ss(ui->txtCHORD->text());
    b.intersectionChainage = ss(ui->Text4->text());
    b.startChainage = ss(ui->Text5->text());
    b.intersectionGiven = ui->Option1->isChecked();
    return b;
}

// Only one chainage box is editable at a time; the disabled box keeps its text and receives the
// write-back.
void frmTL::Option1_Click() {
    ui->Text4->setEnabled(true);
    ui->Text5->setEnabled(false);
}

void frmTL::Option2_Click() {
    ui->Text4->setEnabled(false);
    ui->Text5->setEnabled(true);
}

void frmTL::emptyList() {
    table_->clear();
}

// input is an out parameter so callers can pass it on to the plot and the report. The write-back
// happens before transitionLayout, so if the layout then throws, the box keeps the new chainage. A
// throw from readTransitionBoxes or transitionReference leaves both boxes untouched.
curve::TransitionLayout frmTL::computeAndWriteBack(curve::TransitionInput& input) {
    input = curve::readTransitionBoxes(boxes());
    const curve::TransitionReference reference = curve::transitionReference(input);
    (reference.writesStartBox ? ui->Text5 : ui->Text4)->setText(qs(reference.writeBackText));
    return curve::transitionLayout(input);
}

void frmTL::showResults(const curve::TransitionLayout& layout) {
    ui->Label13->setText(qs(curve::transitionCircularLengthText(layout)));
    ui->Label7->setText(qs(curve::transitionEndChainageText(layout)));
    ui->Label11->setText(qs(curve::transitionShiftText(layout)));
}

// Repaints before showing the notice. On failure, the previous table and results are kept but
// marked stale, and the notice is taken down. On success, the list is emptied and DELAY pauses
// with the notice still up; only then is the table filled.
void frmTL::cmdRUN_Click() {
    curve::Navigation& nav = curve::navigation(screens_);
    repaint();
    nav.showNotice(this);
    curve::TransitionInput input;
    curve::TransitionLayout layout;
    QStringList lines;
    try {
        layout = computeAndWriteBack(input);
        // List lines are formatted inside the try, so a failure here also leaves the old table in
        // place.
        lines = curve::TableList::texts(curve::transitionListLines(layout));
    } catch (const curve::CalculationError& error) {
        stale_->markStale();
        curve::tellCalculationError(screens_, this, error);
        nav.hideNotice();
        return;
    }
    emptyList();
    DELAY();
    table_->fill(
        lines, [&] { return curve::transitionPlot(input, layout); },
        curve::transitionTableText(layout));
    showResults(layout);
    stale_->calculated();
}

// SAVE/PRINT calculates without the notice or the pause. Results are shown and marked current
// before the name is asked; a cancelled prompt gives no name but still produces a report.
void frmTL::Command3_Click() {
    curve::TransitionInput input;
    curve::TransitionLayout layout;
    std::vector<std::string> lines;
    try {
        layout = computeAndWriteBack(input);
        lines = curve::transitionReportLines(layout);
    } catch (const curve::CalculationError& error) {
        stale_->markStale();
        curve::tellCalculationError(screens_, this, error);
        curve::navigation(screens_).hideNotice();
        return;
    }
    emptyList();
    showResults(layout);
    stale_->calculated();
    const std::optional<QString> name =
        screens_.desktop().inputBox(this, QStringLiteral("PLEASE ENTER THE TRANSITION CURVE NAME"));
    std::string bytes;
    try {
        const std::optional<std::string> nameText =
            name ? std::optional<std::string>(ss(*name)) : std::nullopt;
        bytes = curve::transitionReport(input, layout, nameText);
    } catch (const curve::CalculationError& error) {
        curve::tellCalculationError(screens_, this, error);
        return;
    }
    const auto report = curve::writeReport(
        screens_, this, bytes,
        curve::reportWriter(QStringLiteral("transition"), name.value_or(QString())));
    // If the report was not written, the list stays empty from emptyList above, so no table
    // appears for a report that does not exist. Otherwise the list shows the report lines rather
    // than the CALCULATE list lines.
    if (!report)
        return;
    table_->fill(
        curve::TableList::texts(lines), [&] { return curve::transitionPlot(input, layout); },
        curve::transitionTableText(layout));
    curve::navigation(screens_).showReport(this, *report);
}

void frmTL::Command4_Click() {
    curve::screenPrint(screens_.desktop(), this);
}

// Empties the list, and with it the plot, before hiding this screen and showing frmMPS.
void frmTL::Command2_Click() {
    emptyList();
    hide();
    curve::navigation(screens_).show(QStringLiteral("frmMPS"), this);
}

// Leaves this screen and its table untouched.
void frmTL::Command1_Click() {
    curve::navigation(screens_).showMainMenu();
}

// Two straights meeting at the intersection with the deviation between them,
// the curve tangent to both (a transition from A to F, the circular arc, the
// second transition to B) and the centre O of the circular arc.
QPixmap frmTL::drawPicture(const QSize& size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    const QPointF ip(w * 0.5, h * 0.12); // intersection of the straights
    const QPointF a(w * 0.1, h * 0.62);  // A: start of the first transition
    const QPointF b(w * 0.9, h * 0.62);  // B: end of the second transition
    const QPointF o(w * 0.5, h * 0.93);  // O: centre of the circular arc
    // The curve is tangent to the straights at A and B.
    auto onCurve = [&](double t) {
        // A quadratic Bézier with control point ip, the same curve that quadTo draws below, so
        // marks placed with it lie on the drawn path. At t = 0.25 the weights are 0.5625, 0.375
        // and 0.0625 for a, ip and b.
        return a * (1 - t) * (1 - t) + ip * 2 * t * (1 - t) + b * t * t;
    };
    const QPointF f = onCurve(0.25);          // F: end of the first transition
    const QPointF f2 = onCurve(0.75);         // start of the second transition
    const QPointF x = onCurve(0.12);          // X: a point on the transition
    const QPointF back(ip + (ip - a) * 0.35); // the first straight carried on
    p.setPen(QPen(Qt::black, 1.2));
    p.drawLine(a - (ip - a) * 0.1, ip);
    p.drawLine(ip, b + (b - ip) * 0.1);
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(ip, back);
    p.drawLine(f, o);
    p.drawLine(f2, o);
    QPainterPath curve(a);
    curve.quadTo(ip, b);
    p.setPen(QPen(QColor(0x00, 0x00, 0x80), 2));
    p.drawPath(curve);
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    for (const QPointF& point : {a, b, f, f2, x, o, ip})
        p.drawEllipse(point, 2.2, 2.2);
    p.drawText(a + QPointF(-4, 16), QStringLiteral("A"));
    p.drawText(b + QPointF(-4, 16), QStringLiteral("B"));
    p.drawText(f + QPointF(-4, 16), QStringLiteral("F"));
    p.drawText(x + QPointF(-2, 16), QStringLiteral("X"));
    p.drawText(o + QPointF(6, 4), QStringLiteral("O"));
    // The deviation: from the first straight carried on to the second.
    p.setBrush(Qt::NoBrush);
    const double r = h * 0.12;
    // Angles are in degrees, counter-clockwise; y is negated because screen y grows downwards.
    const double startAngle = std::atan2(-(back.y() - ip.y()), back.x() - ip.x()) * 180.0 / M_PI;
    const double endAngle = std::atan2(-(b.y() - ip.y()), b.x() - ip.x()) * 180.0 / M_PI;
    // drawArc takes sixteenths of a degree. startAngle is positive and endAngle negative, so the
    // span is positive and the arc sweeps counter-clockwise from the second straight to the first
    // straight carried on.
    p.drawArc(QRectF(ip.x() - r, ip.y() - r, 2 * r, 2 * r), static_cast<int>(endAngle * 16),
              static_cast<int>((startAngle - endAngle) * 16));
    // The label always reads 60, whatever the input.
    p.drawText(ip + QPointF(r + 4, -2), QString(QChar(0x0394)) + QStringLiteral("=60"));
    return pixmap;
}
