/*
 * Builds the minimum-radius screen and ties its controls to the calculation in min_radius. The
 * constructor fills the broad-gauge constants and routes through GaugeConstants, and it registers
 * every input box, option and the route list with StaleResults so that any edit marks the five
 * result boxes stale. Each gauge option, when switched on, refills the constants and the route
 * list. CALCULATE reads input(), runs calculateMinimumRadius and writes the formatted texts. The
 * export entry uses the same input() and the result texts, but only after FocusChecks::runPending
 * succeeds.
 */
#include "calculators/min_radius/frmMINRAD.h"

#include <QComboBox>

#include "common/errors.h"
#include "engineer_report/export_report_qt.h"
#include "exchange/frmEXPORT.h"
#include "platform/navigation.h"
#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "screens/gauge_constants.h"
#include "ui_frmMINRAD.h"

using curve::qs;
using curve::ss;

frmMINRAD::frmMINRAD(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmMINRAD) {
    ui->setupUi(this);
    // No title bar, caption or close control: the screen is left through "BACK".
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Locks the window to the size given in the form file; the start-up test expects 800 x 585.
    setFixedSize(size());

    curve::setBackground(ui->Frame2, curve::kLightGrey);
    // All five result boxes get the same result-box set-up and grey colour. Text3 keeps its form
    // text, which the start-up test reads as "600".
    for (QLineEdit* box : {ui->Text3, ui->Text17, ui->Text20, ui->Text18, ui->Text19}) {
        curve::makeResultBox(box, QStringLiteral("99999"));
        curve::setBoxColour(box, curve::kBoxGrey);
    }
    // Blank texts do not survive the form file.
    for (QLineEdit* box : {ui->Text17, ui->Text20, ui->Text18, ui->Text19})
        box->setText(QStringLiteral(" "));

    // CALCULATE and BACK are wired through FocusChecks rather than plain clicked signals.
    checks_ = new curve::FocusChecks(this);
    checks_->onClick(ui->cmdCALCULATE, [this] { cmdCALCULATE_Click(); });
    frmEXPORT::addExportEntry(this, ui->cmdCALCULATE, [this] {
        // Exports only when the pending checks pass, so the export sees the same input() that
        // CALCULATE would read.
        if (checks_->runPending())
            frmEXPORT::exportMinimumRadius(screens_, this, input(),
                                           {ui->Text3->text(), ui->Text17->text(),
                                            ui->Text18->text(), ui->Text19->text(),
                                            ui->Text20->text()});
    });
    checks_->onClick(ui->Command1, [this] { Command1_Click(); });
    // Makes Enter in a box press CALCULATE; the enterCalculates test expects exactly one
    // calculation.
    checks_->setDefaultButton(ui->cmdCALCULATE);

    // Each handler runs only on a toggle to "on". In the exclusive option group, the option being
    // switched off also emits toggled, and that signal is ignored.
    auto onSelect = [this](QAbstractButton* option, void (frmMINRAD::*handler)()) {
        connect(option, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSelect(ui->optBG, &frmMINRAD::optBG_Click);
    onSelect(ui->optMG, &frmMINRAD::optMG_Click);
    onSelect(ui->optOTHERS, &frmMINRAD::optOTHERS_Click);
    // Built from the registry, the form's gauge controls and the route list that belongs to this
    // screen.
    constants_ = std::make_unique<curve::GaugeConstants>(screens_, curve::gaugeControlsOf(ui),
                                                         curve::RouteListScreen::MinimumRadius);

    // Form_Load: "BG" is selected already, so its Click (which would set the
    // remark) does not run.
    constants_->fillRoutes(curve::GaugeChoice::BG);
    // Route list first, then the constants: with BG already checked, no toggle fires at load.
    CONSTANT();

    // Any change to these inputs, the options or Combo1 marks the results stale at once, before
    // any calculation runs (tested in failuresKeepTheResultsStale).
    stale_ = new curve::StaleResults(this);
    stale_->watch({ui->Text16, ui->Text2, ui->Text5, ui->Text6, ui->Text7, ui->Text8, ui->Text9,
                   ui->Text10, ui->Text11, ui->Text12, ui->Text13, ui->Text14, ui->optBG, ui->optMG,
                   ui->optOTHERS, ui->Combo1});
    stale_->addResults({ui->Text3, ui->Text17, ui->Text18, ui->Text19, ui->Text20});

    curve::offerEngineerReport(screens_, *this);
    curve::fitToScreen(this);
}

frmMINRAD::~frmMINRAD() {
    // Runs before ui is deleted, while the child widgets still exist.
    curve::detachScreen(this);
    delete ui;
}

curve::GaugeChoice frmMINRAD::gauge() const {
    return constants_->gauge();
}

void frmMINRAD::CONSTANT() {
    constants_->CONSTANT();
}

void frmMINRAD::optBG_Click() {
    // Only BG sets this remark. At load, Label19 keeps its form text "REMARK".
    ui->Label19->setText(QStringLiteral("SELECT THE ROUTE"));
    CONSTANT();
    constants_->fillRoutes(curve::GaugeChoice::BG);
}

void frmMINRAD::optMG_Click() {
    CONSTANT();
    constants_->fillRoutes(curve::GaugeChoice::MG);
    // The MG list shows "P" as its current text; the BG and OTHERS lists are left with none.
    ui->Combo1->setEditText(QStringLiteral("P"));
}

void frmMINRAD::optOTHERS_Click() {
    CONSTANT();
    // Under OTHERS, the tests see a blank constants section and an empty route list.
    constants_->fillRoutes(curve::GaugeChoice::OTHERS);
}

curve::MinimumRadiusInput frmMINRAD::input() const {
    // The boxes are passed on unparsed as text; all parsing and checking happens in
    // calculateMinimumRadius.
    curve::MinimumRadiusInput in;
    in.maxSpeed = ss(ui->Text16->text());
    in.goodsSpeed = ss(ui->Text2->text());
    in.limits = constants_->limits();
    return in;
}

// A failure keeps the previous results, marked stale.
void frmMINRAD::cmdCALCULATE_Click() {
    try {
        // All five texts are made before any box is written, so a throw leaves every box as it
        // was.
        const curve::MinimumRadiusTexts texts =
            curve::minimumRadiusTexts(curve::calculateMinimumRadius(input()));
        curve::setResult(ui->Text17, qs(texts.cant));
        curve::setResult(ui->Text18, qs(texts.desirableLength));
        curve::setResult(ui->Text19, qs(texts.minimumLength));
        curve::setResult(ui->Text20, qs(texts.cantDeficiency));
        curve::setResult(ui->Text3, qs(texts.radius));
        // Clears the stale marks set by StaleResults when an input was edited.
        stale_->calculated();
    } catch (const curve::CalculationError& error) {
        stale_->markStale();
        curve::tellCalculationError(screens_, this, error);
    }
}

// The speed screen in front; this screen stays open behind it.
void frmMINRAD::Command1_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmMPS"), this);
}
