#pragma once
// The transition screen: a circular curve with a cubic-parabola transition at
// each end, from its length, radius, deviation and one known chainage; the
// results, the setting-out table in the list and as a plot, and its report.
#include <QWidget>
#include <memory>

#include "calculators/transition/transition.h"
#include "platform/screen_registry.h"
#include "platform/table_list.h"

namespace Ui {
class frmTL;
}
namespace curve {
class FocusChecks;
class StaleResults;
class PlotView;
} // namespace curve

class frmTL : public QWidget {
    Q_OBJECT
public:
    explicit frmTL(curve::ScreenRegistry& screens);
    ~frmTL() override;

    // Waits 2 seconds of elapsed time, then takes the notice down.
    void DELAY();

    // The boxes as the calculation reads them.
    curve::TransitionBoxes boxes() const;

    curve::PlotView* plot() const { return table_->plot(); }

    // The fixed sketch of the layout shown in Picture1.
    static QPixmap drawPicture(const QSize& size);

private:
    void Option1_Click();
    void Option2_Click();
    void cmdRUN_Click();
    void Command3_Click();
    void Command4_Click();
    void Command2_Click();
    void Command1_Click();

    // Reads the boxes and writes the chainage that was not given back into
    // its box; throws as the calculation does.
    curve::TransitionLayout computeAndWriteBack(curve::TransitionInput& input);
    void showResults(const curve::TransitionLayout& layout);
    void emptyList();

    curve::ScreenRegistry& screens_;
    Ui::frmTL* ui;
    std::unique_ptr<curve::TableList> table_;
    std::unique_ptr<curve::FocusChecks> checks_;
    curve::StaleResults* stale_ = nullptr;
};
