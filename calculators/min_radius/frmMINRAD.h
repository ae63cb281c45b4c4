#pragma once
// The minimum-radius screen: the smallest radius on which a given speed can
// run, with its cant, cant deficiency and transition lengths, under the limits
// of the chosen gauge and route (or limits typed under "OTHERS").
#include <QWidget>
#include <array>
#include <memory>

#include "calculators/min_radius/min_radius.h"
#include "platform/screen_registry.h"
#include "standards/route_standards.h"

class QLineEdit;
namespace Ui {
class frmMINRAD;
}
namespace curve {
class FocusChecks;
class StaleResults;
class GaugeConstants;
} // namespace curve

class frmMINRAD : public QWidget {
    Q_OBJECT
public:
    explicit frmMINRAD(curve::ScreenRegistry& screens);
    ~frmMINRAD() override;

    // Fills the ten constants boxes from the standards table for the selected gauge.
    void CONSTANT();

    // The screen as the calculation sees it.
    curve::MinimumRadiusInput input() const;
    curve::GaugeChoice gauge() const;

private:
    void optBG_Click();
    void optMG_Click();
    void optOTHERS_Click();
    void cmdCALCULATE_Click();
    void Command1_Click();

    curve::ScreenRegistry& screens_;
    Ui::frmMINRAD* ui;
    curve::FocusChecks* checks_;
    std::unique_ptr<curve::GaugeConstants> constants_;
    curve::StaleResults* stale_ = nullptr;
};
