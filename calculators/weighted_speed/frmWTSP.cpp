#include "calculators/weighted_speed/frmWTSP.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "calculators/weighted_speed/weighted_speed_report.h"
#include "common/errors.h"
#include "engineer_report/export_report_qt.h"
#include "exchange/frmEXPORT.h"
#include "platform/navigation.h"
#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "platform/table_list.h"
#include "screens/calculator_links.h"
#include "ui_frmWTSP.h"

using curve::qs;
using curve::ss;

namespace {

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmWTSP::frmWTSP(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmWTSP) {
    ui->setupUi(this);
    Label4 = {ui->Label4_0, ui->Label4_1, ui->Label4_2};
    // A fixed window: no resizing, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    curve::setBackground(this, curve::kLightGrey);
    // No train type until the user picks or types one.
    ui->Combo2->setCurrentIndex(-1);
    // The table's four columns stand under the four inputs and their headings.
    const std::array<QWidget*, 4> inputs = {ui->Combo2, ui->Text1, ui->Text2, ui->Text4};
    const int left = ui->lstINPUT->x() + ui->lstINPUT->frameWidth();
    for (int column = 0; column < 3; ++column)
        ui->lstINPUT->setColumnWidth(column, inputs[column + 1]->x() -
                                                 (column == 0 ? left : inputs[column]->x()));
    ui->lstINPUT->header()->setStretchLastSection(true);
    ui->lstINPUT->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->lstINPUT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    curve::installTableCopy(ui->lstINPUT, screens_.desktop(), [this] { return table_.shown(); });
    ui->cmdREMOVE->setEnabled(false);
    connect(ui->lstINPUT, &QTreeWidget::itemSelectionChanged, this,
            [this] { ui->cmdREMOVE->setEnabled(!ui->lstINPUT->selectedItems().isEmpty()); });
    ui->lstINPUT->installEventFilter(this);

    stale_ = new curve::StaleResults(this);
    stale_->addResults({ui->Label10, ui->Label11, ui->Label4_1, ui->Label4_2});

    connect(ui->cmdADD, &QPushButton::clicked, this, &frmWTSP::cmdADD_Click);
    connect(ui->cmdREMOVE, &QPushButton::clicked, this, &frmWTSP::cmdREMOVE_Click);
    connect(ui->cmdCLEAR, &QPushButton::clicked, this, &frmWTSP::cmdCLEAR_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &frmWTSP::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmWTSP::Command2_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &frmWTSP::Command3_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &frmWTSP::Command4_Click);
    connect(ui->Command5, &QPushButton::clicked, this, &frmWTSP::Command5_Click);
    frmEXPORT::addExportEntry(this, ui->Command5, [this] {
        frmEXPORT::exportWeightedSpeed(
            screens_, this, table_, ui->Label4_0->text(),
            curve::links(screens_).speedScreen().dynamicGaugeText(),
            {ui->Label10->text(), ui->Label11->text(), ui->Label4_1->text(), ui->Label4_2->text()});
    });
    for (QObject* watched : std::initializer_list<QObject*>{
             ui->Combo2, ui->Combo2->lineEdit(), ui->Text1, ui->Text2, ui->Text4, ui->cmdADD})
        watched->installEventFilter(this);

    curve::offerEngineerReport(screens_, *this);

    // The controls below the client area take no part in the window's size,
    // on a small screen either, where the rest may go into a scroll area.
    const std::initializer_list<QWidget*> outOfSight = {ui->Command2, ui->Command3, ui->Label12,
                                                        ui->Label13, ui->Label14};
    for (QWidget* control : outOfSight)
        control->hide();
    curve::fitToScreen(this);
    for (QWidget* control : outOfSight)
        control->show();
    // "MINIMUM RADIUS" and "BACK" stand first in the keyboard order and lie
    // out of sight: Tab reaches them, the mouse does not.  The focus starts in
    // the first input, so that Enter goes on to the next box rather than open
    // a screen the user cannot see.
    ui->Combo2->setFocus();
}

frmWTSP::~frmWTSP() {
    curve::detachScreen(this);
    delete ui;
}

void frmWTSP::takeRadius(const QString& speedScreenRadiusText) {
    ui->Label4_0->setText(qs(curve::radiusHandOverCaption(ss(speedScreenRadiusText))));
}

// Enter walks a row's boxes to "ADD"; Enter on "ADD" adds the row, once.
// Delete in the table removes the selected row.
bool frmWTSP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->lstINPUT) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
            cmdREMOVE_Click();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (!isEnter(event))
        return QWidget::eventFilter(watched, event);
    QLineEdit* next = nullptr;
    if (watched == ui->Combo2 || watched == ui->Combo2->lineEdit())
        next = ui->Text1;
    else if (watched == ui->Text1)
        next = ui->Text2;
    else if (watched == ui->Text2)
        next = ui->Text4;
    if (next) {
        next->setText(QStringLiteral(" "));
        next->setFocus(Qt::TabFocusReason);
    } else if (watched == ui->Text4) {
        ui->cmdADD->setFocus(Qt::TabFocusReason);
    } else if (watched == ui->cmdADD && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        ui->cmdADD->click();
    }
    return true;
}

void frmWTSP::cmdADD_Click() {
    const curve::SpeedScreenLink& speed = curve::links(screens_).speedScreen();
    try {
        const curve::RadiusReading radius = curve::readWeightedRadius(ss(speed.radiusText()));
        ui->Label4_0->setText(qs(radius.label));
        table_.addRow(ss(ui->Combo2->currentText()), ss(ui->Text1->text()), ss(ui->Text2->text()),
                      ss(ui->Text4->text()));
        addListRow(table_.shown().rows.back());
        showResults(table_.compute(radius.radius, ss(speed.dynamicGaugeText())));
        ui->Combo2->setFocus(Qt::OtherFocusReason);
    } catch (const curve::CalculationError& error) {
        stale_->markStale();
        curve::tellCalculationError(screens_, this, error, qs(curve::kWeightedSpeedNotPossible));
    }
}

void frmWTSP::addListRow(const std::vector<std::string>& cells) {
    auto* item = new QTreeWidgetItem(ui->lstINPUT);
    for (int column = 0; column < static_cast<int>(cells.size()); ++column)
        item->setText(column, qs(cells[static_cast<std::size_t>(column)]));
}

void frmWTSP::showResults(const curve::WeightedSpeedResult& result) {
    ui->Label11->setText(qs(result.equilibriumCantText));
    ui->Label10->setText(qs(result.weightedSpeedText));
    ui->Label4_1->setText(qs(result.highestSpeedText));
    ui->Label4_2->setText(qs(result.lowestSpeedText));
    ui->Text5->setText(ui->Label11->text());
    stale_->calculated();
}

void frmWTSP::clearResults() {
    for (QLabel* label : {ui->Label10, ui->Label11, ui->Label4_1, ui->Label4_2})
        label->clear();
    ui->Text5->clear();
    stale_->calculated();
}

// The results follow the rows left; with none left there are none.
void frmWTSP::cmdREMOVE_Click() {
    const QList<QTreeWidgetItem*> selected = ui->lstINPUT->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = ui->lstINPUT->indexOfTopLevelItem(selected.front());
    table_.removeRow(row);
    delete ui->lstINPUT->takeTopLevelItem(row);
    if (table_.rowCount() == 0) {
        clearResults();
        return;
    }
    const curve::SpeedScreenLink& speed = curve::links(screens_).speedScreen();
    try {
        const curve::RadiusReading radius = curve::readWeightedRadius(ss(speed.radiusText()));
        ui->Label4_0->setText(qs(radius.label));
        showResults(table_.compute(radius.radius, ss(speed.dynamicGaugeText())));
    } catch (const curve::CalculationError& error) {
        stale_->markStale();
        curve::tellCalculationError(screens_, this, error, qs(curve::kWeightedSpeedNotPossible));
    }
}

// An empty table has no results: they go with it.  The inputs stay.
void frmWTSP::cmdCLEAR_Click() {
    ui->lstINPUT->clear();
    table_.clear();
    clearResults();
}

// APPLY: nothing reaches the speed screen unless all three texts are numbers.
void frmWTSP::Command1_Click() {
    try {
        const curve::ApplyTexts texts = curve::weightedApplyTexts(
            ss(ui->Text5->text()), ss(ui->Label4_1->text()), ss(ui->Label4_2->text()));
        curve::links(screens_).speedScreen().takeWeightedSpeeds(
            qs(texts.sectionalSpeed), qs(texts.goodsSpeed), qs(texts.cant));
    } catch (const curve::CalculationError&) {
        // Nothing to apply before the first ADD, or a cant that is not a number.
    }
}

// "MINIMUM RADIUS": this screen stays open.
void frmWTSP::Command2_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmMINRAD"), this);
}

// "BACK"
void frmWTSP::Command3_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmMPS"), this);
}

// "PRINT": the report "OUTPUT" in the current folder, then the report window.
void frmWTSP::Command4_Click() {
    const curve::WeightedReportCaptions captions{
        ss(ui->Label10->text()),  ss(ui->Label11->text()),  ss(ui->Text5->text()),
        ss(ui->Label4_0->text()), ss(ui->Label4_1->text()), ss(ui->Label4_2->text())};
    const auto report =
        curve::writeReport(screens_, this, curve::weightedSpeedReport(table_.listLines(), captions),
                           curve::reportWriter(QStringLiteral("weighted speed")));
    if (!report)
        return;
    curve::navigation(screens_).showReport(this, *report);
}

// "CLOSE": hidden with its contents.
void frmWTSP::Command5_Click() {
    hide();
}
