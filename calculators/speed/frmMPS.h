#pragma once
// The speed screen: states a horizontal-curve problem (options, inputs, the
// constants of the chosen gauge and route) and shows the maximum permissible
// speed with its cant, deficiency, excess and transition lengths.
#include <QColor>
#include <QWidget>
#include <array>
#include <memory>

#include "calculators/speed/curve_speed.h"
#include "calculators/speed/speed_checks.h"
#include "platform/screen_registry.h"
#include "screens/calculator_links.h"
#include "standards/route_standards.h"

class QLabel;
namespace curve {
class FocusChecks;
class StaleResults;
class GaugeConstants;
class PickOnlyList;
} // namespace curve
class QLineEdit;
namespace Ui {
class frmMPS;
}

class frmMPS : public QWidget, public curve::SpeedScreenLink {
    Q_OBJECT
public:
    explicit frmMPS(curve::ScreenRegistry& screens);
    ~frmMPS() override;

    // Fills the ten constants boxes from the standards table for the selected gauge.
    void CONSTANT();
    // Waits 2 seconds of elapsed time, then takes the notice down.
    void DELAY();

    // The screen as the calculation sees it.
    curve::CurveSpeedInput input() const;
    curve::GaugeChoice gauge() const;

    // What other screens read and hand over (screens/calculator_links.h).
    QString radiusText() const override;
    QString dynamicGaugeText() const override;
    QString cantText() const override;
    bool takeWeightedSpeeds(const QString& sectionalSpeed, const QString& goodsSpeed,
                            const QString& cant) override;

    std::array<QLabel*, 3> Label1{};
    std::array<QLabel*, 3> Label5{};
    std::array<QLabel*, 4> Label6{};
    std::array<QLabel*, 5> Label20{}; // indexes 1 to 4
    std::array<QLabel*, 2> Label26{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Check1_Click();
    void Check2_Click();
    void optBG_Click();
    void optMG_Click();
    void optOTHERS_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    // The LostFocus checks: false when the box was refused (message shown,
    // focus put back).
    bool Text1_LostFocus();
    bool Text3_LostFocus();
    bool Text4_LostFocus();
    bool refuse(QLineEdit* box, const std::optional<curve::BoxRefusal>& refusal);
    void cmdCALCULATE_Click();
    void cmdWTSP_Click();
    void CcmdTL_Click();
    void Frame4_DblClick();
    void Frame2_DblClick();
    void Command4_Click();
    void Command5_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void cmdSET_Click();

    void setGroupBackground(const QColor& colour);

    curve::ScreenRegistry& screens_;
    Ui::frmMPS* ui;
    QColor chosenColour_{0, 0, 0}; // the colour dialog's last answer; black until one
    curve::FocusChecks* checks_ = nullptr;
    std::unique_ptr<curve::GaugeConstants> constants_;
    curve::StaleResults* stale_ = nullptr;
};
