#pragma once
// The vertical-curve screen: the curve between two gradients, its length kept
// current with the boxes, the 4 mm per metre check, the station table in the
// list and as a plot, the report file and two sketches that repeat the boxes.
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "calculators/vertical_curve/vertical_curve.h"
#include "platform/screen_registry.h"
#include "platform/table_list.h"
#include "platform/written_report.h"
#include "standards/route_standards.h"

class QGroupBox;
class QLabel;
class QLineEdit;
namespace Ui {
class frmVERTCU;
}
namespace curve {
class FocusChecks;
class PlotView;
} // namespace curve

class frmVERTCU : public QWidget {
    Q_OBJECT
public:
    explicit frmVERTCU(curve::ScreenRegistry& screens);
    ~frmVERTCU() override;

    // Shows the curve length of the boxes in Label13.
    void CURVELENGTH();

    // The boxes as the calculations read them.
    curve::VerticalCurveInput input() const;
    curve::GaugeChoice gauge() const;

    std::array<QGroupBox*, 2> Frame3{}; // 0 summit sketch, 1 sag sketch
    std::array<QLabel*, 2> Label20{};   // first gradient figure in each sketch
    std::array<QLabel*, 2> Label22{};   // second gradient figure
    std::array<QLabel*, 2> Label23{};   // chainage of the intersection
    std::array<QLabel*, 2> Label24{};   // RL of the intersection

    curve::PlotView* plot() const { return table_->plot(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optBG_Click();
    void optMG_Click();
    void optOTHERS_Click();
    void Combo1_Change();
    void Option1_Click();
    void Option2_Click();
    void Text1_KeyPress();
    void Text1_Change();
    void Text2_KeyPress();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text15_Change();
    void txtCHORD_Change();
    void Command1_Click();
    void cmdRUN_Click();
    void Command5_Click();
    void Command6_Click();
    void Command3_Click();
    void Command4_Click();
    void Command7_Click();
    void Command2_Click();

    bool lengthCheck(QLineEdit* box);
    void emptyList();
    void resetQuestion();
    void fillRoutes(const QString& routeText, curve::GaugeChoice gauge);
    void copySketchLabels(int index);
    void placeSketchLabels(int index);
    void placeListHeadings();
    void paintSketch(QWidget* sketch, bool summit);

    curve::ScreenRegistry& screens_;
    Ui::frmVERTCU* ui;
    std::unique_ptr<curve::TableList> table_;
    std::unique_ptr<curve::FocusChecks> checks_;
    std::optional<curve::WrittenReport> saved_; // the report SAVE wrote last
};
