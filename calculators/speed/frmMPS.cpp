/*
 * The speed screen for horizontal curves: the constructor wires the check boxes, radio options and
 * buttons to their handlers, and input() turns the boxes and options into a CurveSpeedInput for
 * curve::calculateCurveSpeed. cmdCALCULATE_Click writes the formatted results back into the output
 * boxes. Three helpers hold shared state: constants_ supplies the gauge and the track limits,
 * checks_ runs the lost-focus checks before a guarded button acts, and stale_ records whether the
 * outputs still belong to the current inputs. The Check and Option handlers only show, hide,
 * enable or fill controls, and the calculation reads the resulting state when it runs.
 */
#include "calculators/speed/frmMPS.h"

#include <QKeyEvent>
#include <chrono>

#include "calculators/speed/speed_checks.h"
#include "common/errors.h"
#include "common/number_text.h"
#include "engineer_report/export_report_qt.h"
#include "exchange/frmEXPORT.h"
#include "platform/navigation.h"
#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "screens/gauge_constants.h"
#include "ui_frmMPS.h"

using curve::kBoxGrey;
using curve::kLightGrey;
using curve::kWhite;
using curve::qs;
using curve::ss;

frmMPS::frmMPS(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmMPS) {
    ui->setupUi(this);
    // The label arrays are indexed by their widget suffix; Label20 has no widget 0, so its slot 0
    // is a null pointer and must never be dereferenced.
    Label1 = {ui->Label1_0, ui->Label1_1, ui->Label1_2};
    Label5 = {ui->Label5_0, ui->Label5_1, ui->Label5_2};
    Label6 = {ui->Label6_0, ui->Label6_1, ui->Label6_2, ui->Label6_3};
    Label20 = {nullptr, ui->Label20_1, ui->Label20_2, ui->Label20_3, ui->Label20_4};
    Label26 = {ui->Label26_0, ui->Label26_1};

    setGroupBackground(kLightGrey);
    // Controls outside the background group keep the standard grey whatever
    // the group is painted.
    curve::setBackground({ui->Label19, ui->Label20_1, ui->Label20_2, ui->Label20_3, ui->Label20_4,
                          ui->Label26_0, ui->Label26_1, ui->Check1, ui->Check2,
                          ui->lblDesirableUnit, ui->lblMinimumUnit},
                         kLightGrey);
    // Every line edit gets the box grey here, the result boxes included; makeResultBox is applied
    // to the seven result boxes further down.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        curve::setBoxColour(box, kBoxGrey);
    // Blank texts do not survive the form file.
    for (QLineEdit* box : {ui->Text16, ui->Text17, ui->Text18, ui->Text19})
        box->setText(QStringLiteral(" "));

    // These controls start hidden; they belong to the alternatives Option2 (typed Ls), Option4
    // (specified cant) and Option6 (searched radius), whose handlers show them again.
    ui->Text4->hide();
    ui->Label9->hide();
    ui->Label6_1->hide();
    ui->Text15->hide();
    ui->Label50->hide();
    ui->lblCantUnit->hide();
    ui->txtMinrad->hide();
    ui->lblMinrad->hide();
    ui->Label18->hide();

    connect(ui->Check1, &QCheckBox::clicked, this, &frmMPS::Check1_Click);
    connect(ui->Check2, &QCheckBox::clicked, this, &frmMPS::Check2_Click);
    // toggled fires for the button that turns off as well as the one that turns on, so the handler
    // runs only on true; each change of selection then runs just the newly chosen option's
    // handler.
    auto onSelect = [this](QRadioButton* option, void (frmMPS::*handler)()) {
        connect(option, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSelect(ui->optBG, &frmMPS::optBG_Click);
    onSelect(ui->optMG, &frmMPS::optMG_Click);
    onSelect(ui->optOTHERS, &frmMPS::optOTHERS_Click);
    onSelect(ui->Option1, &frmMPS::Option1_Click);
    onSelect(ui->Option2, &frmMPS::Option2_Click);
    onSelect(ui->Option3, &frmMPS::Option3_Click);
    onSelect(ui->Option4, &frmMPS::Option4_Click);
    onSelect(ui->Option5, &frmMPS::Option5_Click);
    onSelect(ui->Option6, &frmMPS::Option6_Click);
    // The route rule runs when an item is picked from the list.
    constants_ = std::make_unique<curve::GaugeConstants>(
        screens_, curve::gaugeControlsOf(ui), curve::RouteListScreen::SpeedOrVerticalCurve);

    // Each check returns its handler's bool, which is false when the box was refused, its message
    // shown and the focus put back on it.
    checks_ = new curve::FocusChecks(this);
    checks_->add(ui->Text1, [this] { return Text1_LostFocus(); });
    checks_->add(ui->Text2, [this] { return Text1_LostFocus(); });
    checks_->add(ui->Text3, [this] { return Text3_LostFocus(); });
    checks_->add(ui->Text4, [this] { return Text4_LostFocus(); });
    checks_->onClick(ui->cmdCALCULATE, [this] { cmdCALCULATE_Click(); });
    checks_->onClick(ui->Command1, [this] { Command1_Click(); });
    checks_->onClick(ui->Command2, [this] { Command2_Click(); });
    checks_->onClick(ui->Command3, [this] { Command3_Click(); });
    checks_->onClick(ui->cmdSET, [this] { cmdSET_Click(); });
    checks_->onClick(ui->cmdWTSP, [this] { cmdWTSP_Click(); });
    checks_->onClick(ui->CcmdTL, [this] { CcmdTL_Click(); });
    checks_->setDefaultButton(ui->cmdCALCULATE);
    checks_->onClick(ui->Command4, [this] { Command4_Click(); });
    checks_->onClick(ui->Command5, [this] { Command5_Click(); });
    // The export goes ahead only when runPending() returns true. It takes the current input() and
    // the output boxes' texts as they stand, blanks included.
    frmEXPORT::addExportEntry(this, ui->Command3, [this] {
        if (checks_->runPending())
            frmEXPORT::exportSpeed(screens_, this, input(),
                                   {ui->Text16->text(), ui->Text17->text(), ui->Text18->text(),
                                    ui->Text19->text(), ui->Text20->text(), ui->Text21->text(),
                                    ui->txtMinrad->text()});
    });
    ui->Frame2->installEventFilter(this);

    // The watched controls are those that feed input() or the constants; the results are the seven
    // boxes cmdCALCULATE_Click fills, so cantText can tell whether the shown cant still matches
    // the inputs.
    stale_ = new curve::StaleResults(this);
    stale_->watch({ui->Text1,   ui->Text2,     ui->Text3,  ui->Text4,   ui->Text15,  ui->Text5,
                   ui->Text6,   ui->Text7,     ui->Text8,  ui->Text9,   ui->Text10,  ui->Text11,
                   ui->Text12,  ui->Text13,    ui->Text14, ui->Check1,  ui->Check2,  ui->optBG,
                   ui->optMG,   ui->optOTHERS, ui->Combo1, ui->Option1, ui->Option2, ui->Option3,
                   ui->Option4, ui->Option5,   ui->Option6});
    stale_->addResults(
        {ui->Text16, ui->Text17, ui->Text18, ui->Text19, ui->Text20, ui->Text21, ui->txtMinrad});
    ui->Frame4->installEventFilter(this);

    // Form_Load.
    ui->Check1->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called by hand; it decides by Text1's
    // enabled state, not by the tick.
    Check1_Click();
    ui->Check2->setChecked(true);
    Check2_Click();
    ui->optBG->setChecked(true);
    constants_->fillRoutes(curve::GaugeChoice::BG);
    ui->Combo1->setEditText(QStringLiteral("A"));
    CONSTANT();
    constants_->lock(true);

    for (QLineEdit* box : {ui->Text16, ui->Text17, ui->Text20, ui->Text21})
        curve::makeResultBox(box, QStringLiteral("-9999"));
    curve::makeResultBox(ui->txtMinrad, QStringLiteral("99999.99"));
    curve::makeResultBox(ui->Text18, QStringLiteral("9999.99"));
    curve::makeResultBox(ui->Text19, QStringLiteral("9999.99"));
    curve::offerEngineerReport(screens_, *this);
    curve::fitToScreen(this);
}

frmMPS::~frmMPS() {
    curve::detachScreen(this);
    delete ui;
}

QString frmMPS::radiusText() const {
    return ui->Text3->text();
}

QString frmMPS::dynamicGaugeText() const {
    return ui->Text5->text();
}

QString frmMPS::cantText() const {
    // While the outputs are stale this returns an empty string, so a caller never takes a cant
    // computed from inputs that have since changed.
    return stale_->isStale() ? QString() : ui->Text17->text();
}

// A ticked "Unrestricted" box is unticked as the user would, so the applied
// speed is the one the calculation reads.
bool frmMPS::takeWeightedSpeeds(const QString& sectionalSpeed, const QString& goodsSpeed,
                                const QString& cant) {
    // As in the constructor, setChecked does not run Check1_Click, so it is called here.
    // Re-enabling writes the " 120 " default, which the setText calls below overwrite.
    if (ui->Check1->isChecked()) {
        ui->Check1->setChecked(false);
        Check1_Click();
    }
    if (ui->Check2->isChecked()) {
        ui->Check2->setChecked(false);
        Check2_Click();
    }
    ui->Text1->setText(sectionalSpeed);
    ui->Text2->setText(goodsSpeed);
    // Text15 is filled even while Option3 hides it; the calculation uses it only when Option4
    // makes the cant specified.
    ui->Text15->setText(cant);
    // The result is checkSpeedOrder's verdict on the new pair: false means Text1 was refused and
    // focused.
    return Text1_LostFocus();
}

curve::GaugeChoice frmMPS::gauge() const {
    return constants_->gauge();
}

void frmMPS::CONSTANT() {
    constants_->CONSTANT();
}

void frmMPS::DELAY() {
    curve::DELAY(screens_);
}

// The check box decides, and the box follows its own enabled state.
void frmMPS::Check1_Click() {
    // With the box enabled, a click disables it and writes " Unrestricted "; with it disabled, it
    // re-enables it with " 120 ". Calling this without a matching change of the tick leaves the
    // box and the tick out of step.
    if (ui->Text1->isEnabled()) {
        ui->Text1->setText(QStringLiteral(" Unrestricted "));
        ui->Text1->setEnabled(false);
    } else {
        ui->Text1->setText(QStringLiteral(" 120 "));
        ui->Text1->setEnabled(true);
    }
}

void frmMPS::Check2_Click() {
    if (ui->Text2->isEnabled()) {
        ui->Text2->setText(QStringLiteral(" Unrestricted "));
        ui->Text2->setEnabled(false);
    } else {
        ui->Text2->setText(QStringLiteral(" 65 "));
        ui->Text2->setEnabled(true);
    }
}

void frmMPS::optBG_Click() {
    CONSTANT();
    constants_->fillRoutes(curve::GaugeChoice::BG);
    // BG and MG lock the constants and OTHERS unlocks them. Only MG puts a route letter into
    // Combo1 here.
    constants_->lock(true);
}

void frmMPS::optMG_Click() {
    CONSTANT();
    constants_->fillRoutes(curve::GaugeChoice::MG);
    ui->Combo1->setEditText(QStringLiteral("Q"));
    constants_->lock(true);
}

void frmMPS::optOTHERS_Click() {
    CONSTANT();
    constants_->fillRoutes(curve::GaugeChoice::OTHERS);
    constants_->lock(false);
}

void frmMPS::Option1_Click() {
    ui->Text4->hide();
    ui->Label9->hide();
    ui->Label6_1->hide();
    // With the transition unrestricted the calculation returns distinct desirable and minimum
    // lengths. With Option2 both results equal the typed Ls, hence the " As Specified" captions.
    ui->Label24->setText(QStringLiteral("DISIRABLE"));
    ui->Label25->setText(QStringLiteral("MINIMUM"));
}

void frmMPS::Option2_Click() {
    ui->Text4->show();
    ui->Label9->show();
    ui->Label6_1->show();
    ui->Text4->setFocus();
    ui->Label24->setText(QStringLiteral(" As Specified"));
    ui->Label25->setText(QStringLiteral(" As Specified"));
}

void frmMPS::Option3_Click() {
    ui->Text15->hide();
    ui->Label50->hide();
    ui->lblCantUnit->hide();
    // cmdWTSP is usable only with both Option4 (specified cant) and Option5 (known radius).
    // Option3 and Option6 disable it, and Option4 and Option5 each check the other before enabling
    // it.
    ui->cmdWTSP->setEnabled(false);
}

void frmMPS::Option4_Click() {
    ui->Text15->show();
    ui->Label50->show();
    ui->lblCantUnit->show();
    ui->Text15->setFocus();
    if (ui->Option5->isChecked()) {
        ui->cmdWTSP->setEnabled(true);
        ui->cmdWTSP->show();
    } else {
        ui->cmdWTSP->setEnabled(false);
    }
}

void frmMPS::Option5_Click() {
    ui->txtMinrad->hide();
    ui->lblMinrad->hide();
    ui->Label18->hide();
    ui->Label4->show();
    ui->Text3->show();
    ui->Label6_0->show();
    ui->Text3->setFocus();
    if (ui->Option4->isChecked()) {
        ui->cmdWTSP->setEnabled(true);
        ui->cmdWTSP->show();
    } else {
        ui->cmdWTSP->setEnabled(false);
    }
}

void frmMPS::Option6_Click() {
    ui->txtMinrad->show();
    ui->lblMinrad->show();
    ui->Label18->show();
    ui->Label4->hide();
    ui->Text3->hide();
    ui->Label6_0->hide();
    ui->txtMinrad->setFocus();
    ui->cmdWTSP->setEnabled(false);
}

// A refused box: the check's message, the box's new text, the focus back.
bool frmMPS::refuse(QLineEdit* box, const std::optional<curve::BoxRefusal>& refusal) {
    // No refusal lets focus leave: true. Otherwise the message is shown, the optional replacement
    // text is written, focus returns to the box and the result is false.
    if (!refusal)
        return true;
    screens_.desktop().message(this, qs(refusal->message));
    if (refusal->newText)
        box->setText(qs(*refusal->newText));
    box->setFocus();
    return false;
}

// Text1 and Text2 share this check; it refuses Text1 in both cases.
bool frmMPS::Text1_LostFocus() {
    return refuse(ui->Text1, curve::checkSpeedOrder(ss(ui->Text1->text()), ss(ui->Text2->text())));
}

bool frmMPS::Text3_LostFocus() {
    return refuse(ui->Text3, curve::checkRadius(ss(ui->Text3->text())));
}

bool frmMPS::Text4_LostFocus() {
    return refuse(ui->Text4, curve::checkTransitionLength(gauge(), ss(ui->Text4->text())));
}

// Every box is read whatever the mode, hidden ones included, because readCurveSpeedInput parses
// them all. Option6, Option2 and Option4 are implied by their partners being unchecked.
curve::CurveSpeedInput frmMPS::input() const {
    curve::CurveSpeedInput in;
    in.sectionalSpeed = ss(ui->Text1->text());
    in.goodsSpeed = ss(ui->Text2->text());
    in.radius = ss(ui->Text3->text());
    in.transitionLength = ss(ui->Text4->text());
    in.specifiedCant = ss(ui->Text15->text());
    in.limits = constants_->limits();
    in.sectionalSpeedUnrestricted = ui->Check1->isChecked();
    in.goodsSpeedUnrestricted = ui->Check2->isChecked();
    in.radiusKnown = ui->Option5->isChecked();
    in.transitionUnrestricted = ui->Option1->isChecked();
    in.cantCalculated = ui->Option3->isChecked();
    return in;
}

// The outputs are blanked first so that a failure leaves them empty, and the repaint shows the
// blanks before the notice and the calculation.
void frmMPS::cmdCALCULATE_Click() {
    for (QLineEdit* box :
         {ui->Text16, ui->Text17, ui->Text18, ui->Text19, ui->Text20, ui->Text21, ui->txtMinrad})
        curve::setResult(box, QStringLiteral(" "));
    curve::Desktop& desktop = screens_.desktop();
    try {
        repaint();
        curve::navigation(screens_).showNotice(this);
        const curve::CurveSpeedResult result = curve::calculateCurveSpeed(input());
        // A non-converging search still returns figures, so the message comes first and the
        // results are then written as usual.
        if (result.notConverging)
            desktop.message(this, qs(curve::kSpeedNotConverging));
        DELAY();
        const curve::CurveSpeedTexts texts = curve::curveSpeedTexts(result);
        curve::setResult(ui->Text16, qs(texts.maxSpeed));
        curve::setResult(ui->Text17, qs(texts.cant));
        curve::setResult(ui->Text18, qs(texts.desirableLength));
        curve::setResult(ui->Text19, qs(texts.minimumLength));
        curve::setResult(ui->Text20, qs(texts.cantDeficiency));
        curve::setResult(ui->Text21, qs(texts.cantExcess));
        // The minimum radius is written only when it was searched; with a known radius its text is
        // empty anyway.
        if (!ui->Option5->isChecked())
            curve::setResult(ui->txtMinrad, qs(texts.minimumRadius));
        // Only a completed write marks the results current; the catch marks them stale instead, so
        // cantText returns nothing after a failure.
        stale_->calculated();
        repaint();
    } catch (const curve::CalculationError& error) {
        stale_->markStale();
        curve::tellCalculationError(screens_, this, error, qs(curve::kSpeedNotPossible));
        curve::navigation(screens_).hideNotice();
        repaint();
    }
}

// The weighted-speed screen, then this screen's radius as its radius caption.
void frmMPS::cmdWTSP_Click() {
    // The button is enabled only with Option5, so Text3 is then visible and holds the radius used.
    curve::links(screens_).showWeightedSpeed(this).takeRadius(ui->Text3->text());
}

void frmMPS::CcmdTL_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmTL"), this);
}

void frmMPS::Frame4_DblClick() {
    curve::navigation(screens_).show(QStringLiteral("frmMINRAD"), this);
}

void frmMPS::Command4_Click() {
    curve::navigation(screens_).show(QStringLiteral("HLPMPS"), this);
}

// "HOW TO USE": the first page of the horizontal-curve tutorial.
void frmMPS::Command5_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmh1"), this);
}

void frmMPS::Frame2_DblClick() {
    curve::navigation(screens_).show(QStringLiteral("FRMHTLMPS"), this);
}

bool frmMPS::eventFilter(QObject* watched, QEvent* event) {
    // Both frames have this filter installed in the constructor. Their double clicks are consumed
    // by returning true, and any other event goes to the base filter.
    if (watched == ui->Frame4 && event->type() == QEvent::MouseButtonDblClick) {
        Frame4_DblClick();
        return true;
    }
    if (watched == ui->Frame2 && event->type() == QEvent::MouseButtonDblClick) {
        Frame2_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMPS::Command1_Click() {
    curve::navigation(screens_).showMainMenu();
}

void frmMPS::Command2_Click() {
    curve::startCalculator(screens_.desktop(), this);
}

// "PRINT": printed on white, then back to the standard grey.
void frmMPS::Command3_Click() {
    // The window colour is kept so that a run without a printer can restore whatever group colour
    // was showing, a chosen one included.
    const QColor before = palette().color(QPalette::Window);
    setGroupBackground(kWhite);
    const curve::PrintResult printed = screens_.desktop().printScreen(this, windowTitle());
    // Without a printer nothing was printed, so the colours stay as they were;
    // a print, even a failed one, leaves the standard grey.
    setGroupBackground(printed == curve::PrintResult::NoPrinter ? before : kLightGrey);
    curve::tellPrintResult(screens_.desktop(), this, printed);
}

void frmMPS::cmdSET_Click() {
    // chosenColour_ persists between clicks, so a cancelled dialog reapplies the last choice.
    if (const auto colour = screens_.desktop().chooseColour(this, chosenColour_))
        chosenColour_ = *colour;
    // Black is also what a dialog cancelled before any choice gives back.
    const bool black = chosenColour_.rgb() == QColor(0, 0, 0).rgb();
    setGroupBackground(black ? kLightGrey : chosenColour_);
}

// Controls left out of these lists, such as Check1, Check2, Label19, Label20_1 to Label20_4,
// Label26_0, Label26_1 and the two length unit labels, keep the light grey from the constructor
// whatever colour the group takes.
void frmMPS::setGroupBackground(const QColor& colour) {
    curve::setBackground(this, colour);
    const std::initializer_list<QWidget*> windows = {
        ui->Frame1,    ui->Frame2,      ui->Frame3,     ui->Frame4,     ui->Label1_0,
        ui->Label1_1,  ui->Label1_2,    ui->Label2,     ui->Label3,     ui->Label4,
        ui->Label5_0,  ui->Label5_1,    ui->Label5_2,   ui->Label6_0,   ui->Label6_1,
        ui->Label6_2,  ui->Label6_3,    ui->Label7,     ui->Label8,     ui->Label9,
        ui->Label10,   ui->Label11,     ui->Label12,    ui->Label13,    ui->Label14,
        ui->Label15,   ui->Label16,     ui->Label17,    ui->Label18,    ui->Label21,
        ui->Label22,   ui->Label23,     ui->Label24,    ui->Label25,    ui->Label27,
        ui->Label50,   ui->lblCantUnit, ui->lblCexUnit, ui->lblRcaUnit, ui->lblRcdUnit,
        ui->lblMinrad, ui->optBG,       ui->optMG,      ui->optOTHERS,  ui->Option1,
        ui->Option2,   ui->Option3,     ui->Option4,    ui->Option5,    ui->Option6};
    curve::setBackground(windows, colour);
    // Only these six buttons take the colour, through their Button role rather than their
    // background.
    for (QWidget* w :
         {ui->cmdCALCULATE, ui->cmdSET, ui->cmdWTSP, ui->Command1, ui->Command3, ui->CcmdTL})
        curve::setRole(w, QPalette::Button, colour);
}
