#pragma once
// The weighted-speed screen: a table of trains gives the weighted average
// speed on a curve and its equilibrium cant; the results go back to the speed
// screen (APPLY) and into the report "OUTPUT" (PRINT).
#include <QWidget>
#include <array>

#include "calculators/weighted_speed/weighted_speed.h"
#include "platform/screen_registry.h"
#include "screens/calculator_links.h"

class QLabel;
namespace curve {
class StaleResults;
}
namespace Ui {
class frmWTSP;
}

class frmWTSP : public QWidget, public curve::WeightedSpeedLink {
    Q_OBJECT
public:
    explicit frmWTSP(curve::ScreenRegistry& screens);
    ~frmWTSP() override;

    std::array<QLabel*, 3> Label4{}; // radius, maximum speed, minimum speed

    const curve::TrainTable& table() const { return table_; }

    // The speed screen's button shows this screen, then hands over its radius
    // text, which becomes the radius caption.
    void takeRadius(const QString& speedScreenRadiusText) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdADD_Click();
    void cmdREMOVE_Click();
    void cmdCLEAR_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    void addListRow(const std::vector<std::string>& cells);
    void showResults(const curve::WeightedSpeedResult& result);
    void clearResults();

    curve::ScreenRegistry& screens_;
    Ui::frmWTSP* ui;
    curve::TrainTable table_;
    curve::StaleResults* stale_ = nullptr;
};
