#include "calculators/min_radius/frmMINRAD.h"

#include <QComboBox>

#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "ui_frmMINRAD.h"

namespace {

QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
std::string ss(const QString& text) {
    return text.toStdString();
}

} // namespace

frmMINRAD::frmMINRAD(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmMINRAD) {
    ui->setupUi(this);
    // No title bar, caption or close control: the screen is left through "BACK".
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(size());

    curve::setBackground(ui->Frame2, curve::kLightGrey);
    for (QLineEdit* box : {ui->Text3, ui->Text17, ui->Text20, ui->Text18, ui->Text19}) {
        curve::makeResultBox(box, QStringLiteral("99999"));
        curve::setBoxColour(box, curve::kBoxGrey);
    }
    // Blank texts do not survive the form file.
    for (QLineEdit* box : {ui->Text17, ui->Text20, ui->Text18, ui->Text19})
        box->setText(QStringLiteral(" "));

    checks_ = new curve::FocusChecks(this);
    checks_->onClick(ui->cmdCALCULATE, [this] { cmdCALCULATE_Click(); });
    checks_->onClick(ui->Command1, [this] { Command1_Click(); });
    checks_->setDefaultButton(ui->cmdCALCULATE);

    auto onSelect = [this](QAbstractButton* option, void (frmMINRAD::*handler)()) {
        connect(option, &QAbstractButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    onSelect(ui->optBG, &frmMINRAD::optBG_Click);
    onSelect(ui->optMG, &frmMINRAD::optMG_Click);
    onSelect(ui->optOTHERS, &frmMINRAD::optOTHERS_Click);
    routePicks_ = new curve::PickOnlyList(ui->Combo1, [this](int index) { Combo1_Click(index); });

    // Form_Load: "BG" is selected already, so its Click (which would set the
    // remark) does not run.
    fillRoutes(curve::GaugeChoice::BG);
    CONSTANT();

    curve::fitToScreen(this);
}

frmMINRAD::~frmMINRAD() {
    curve::detachScreen(this);
    delete ui;
}

std::array<QLineEdit*, 10> frmMINRAD::constantsBoxes() const {
    return {ui->Text5,  ui->Text6,  ui->Text7,  ui->Text8,  ui->Text9,
            ui->Text10, ui->Text11, ui->Text12, ui->Text13, ui->Text14};
}

curve::GaugeChoice frmMINRAD::gauge() const {
    if (ui->optBG->isChecked())
        return curve::GaugeChoice::BG;
    if (ui->optMG->isChecked())
        return curve::GaugeChoice::MG;
    return curve::GaugeChoice::OTHERS;
}

void frmMINRAD::CONSTANT() {
    const auto texts =
        curve::constantsForGauge(curve::navigation(screens_).standards(), gauge()).inBoxOrder();
    const auto boxes = constantsBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setText(qs(texts[i]));
}

// Emptying the list empties its text too.
void frmMINRAD::fillRoutes(curve::GaugeChoice gauge) {
    ui->Combo1->clear();
    for (const std::string& route : curve::routeItems(gauge, curve::RouteListScreen::MinimumRadius))
        ui->Combo1->addItem(qs(route));
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo1->setEditText(QString());
    routePicks_->refilled();
}

void frmMINRAD::optBG_Click() {
    ui->Label19->setText(QStringLiteral("SELECT THE ROUTE"));
    CONSTANT();
    fillRoutes(curve::GaugeChoice::BG);
}

void frmMINRAD::optMG_Click() {
    CONSTANT();
    fillRoutes(curve::GaugeChoice::MG);
    ui->Combo1->setEditText(QStringLiteral("P"));
}

void frmMINRAD::optOTHERS_Click() {
    CONSTANT();
    fillRoutes(curve::GaugeChoice::OTHERS);
}

void frmMINRAD::Combo1_Click(int index) {
    const auto limits = curve::routeRule(curve::navigation(screens_).standards(), gauge(),
                                         ss(ui->Combo1->itemText(index)));
    if (!limits)
        return;
    ui->Text6->setText(qs(limits->caMax));
    ui->Text7->setText(qs(limits->cdMax));
}

curve::MinimumRadiusInput frmMINRAD::input() const {
    curve::MinimumRadiusInput in;
    in.maxSpeed = ss(ui->Text16->text());
    in.goodsSpeed = ss(ui->Text2->text());
    in.limits.dynamicGauge = ss(ui->Text5->text());
    in.limits.maxCant = ss(ui->Text6->text());
    in.limits.maxCantDeficiency = ss(ui->Text7->text());
    in.limits.maxCantExcess = ss(ui->Text8->text());
    in.limits.cantRateDesirable = ss(ui->Text9->text());
    in.limits.deficiencyRateDesirable = ss(ui->Text10->text());
    in.limits.gradientDesirable = ss(ui->Text11->text());
    in.limits.cantRateLimiting = ss(ui->Text12->text());
    in.limits.deficiencyRateLimiting = ss(ui->Text13->text());
    in.limits.gradientLimiting = ss(ui->Text14->text());
    return in;
}

// A failure keeps the previous results.
void frmMINRAD::cmdCALCULATE_Click() {
    try {
        const curve::MinimumRadiusTexts texts =
            curve::minimumRadiusTexts(curve::calculateMinimumRadius(input()));
        curve::setResult(ui->Text17, qs(texts.cant));
        curve::setResult(ui->Text18, qs(texts.desirableLength));
        curve::setResult(ui->Text19, qs(texts.minimumLength));
        curve::setResult(ui->Text20, qs(texts.cantDeficiency));
        curve::setResult(ui->Text3, qs(texts.radius));
    } catch (const std::exception&) {
        screens_.desktop().message(this, qs(curve::kMinimumRadiusNotPossible));
    }
}

// The speed screen in front; this screen stays open behind it.
void frmMINRAD::Command1_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmMPS"), this);
}
