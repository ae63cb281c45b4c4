#pragma once
// The gauge options, the route list and the ten constants boxes (Text5 to
// Text14) that the speed screen and the minimum-radius screen both carry:
// which gauge is chosen, CONSTANT, a gauge's route list, the route rule on a
// pick, locking the boxes, and the boxes read as a calculation's limits.
#include <array>

#include "standards/route_standards.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace curve {

class PickOnlyList;
class ScreenRegistry;

struct GaugeControls {
    QRadioButton* optBG = nullptr;
    QRadioButton* optMG = nullptr;
    QRadioButton* optOTHERS = nullptr;
    QComboBox* Combo1 = nullptr;            // the route list
    std::array<QLineEdit*, 10> constants{}; // Text5 to Text14, in box order
};

// The controls of a form (its generated Ui class) that names them as both
// screens do.
template <class Form> GaugeControls gaugeControlsOf(const Form* ui) {
    return {ui->optBG,
            ui->optMG,
            ui->optOTHERS,
            ui->Combo1,
            {ui->Text5, ui->Text6, ui->Text7, ui->Text8, ui->Text9, ui->Text10, ui->Text11,
             ui->Text12, ui->Text13, ui->Text14}};
}

// The gauge the three options choose.
GaugeChoice chosenGauge(const QRadioButton* optBG, const QRadioButton* optMG);

class GaugeConstants {
public:
    // The route rule runs when the user picks an item of `controls.Combo1`.
    GaugeConstants(ScreenRegistry& screens, const GaugeControls& controls, RouteListScreen list);

    GaugeChoice gauge() const;
    // Fills the ten boxes from the standards table for the chosen gauge
    // (single blanks under "OTHERS").
    void CONSTANT() const;
    // Refills the route list for `gauge`; the route text is left empty.
    void fillRoutes(GaugeChoice gauge) const;
    // Locked boxes are read, not typed: grey and no tab stop.
    void lock(bool locked) const;
    // The boxes as the calculations read them.
    TrackLimitTexts limits() const;

private:
    void routePicked(int index) const;

    ScreenRegistry& screens_;
    GaugeControls controls_;
    RouteListScreen list_;
    PickOnlyList* picks_; // owned by the route list
};

} // namespace curve
