#pragma once
// How the calculator screens hand data to each other and read the standards
// table: typed calls on the target screen, each running that screen's own
// checks.  shell/ implements the links and provides them to the screen
// registry beside the navigation; screens take them with links(registry) and
// never include another folder's screen.
#include <QString>

#include "platform/screen_registry.h"

class QWidget;

namespace curve {

class StandardsModel;

// The speed screen as other screens reach it.
class SpeedScreenLink {
public:
    // The radius box (m) and the dynamic gauge box (mm) as they are typed.
    virtual QString radiusText() const = 0;
    virtual QString dynamicGaugeText() const = 0;
    // The cant (mm) the speed screen shows as its result, for radiusText();
    // empty before a calculation and while its results are stale.
    virtual QString cantText() const = 0;
    // The weighted-speed results as the sectional speed and goods speed (km/h)
    // and the specified cant (mm).  A speed box ticked "Unrestricted" is
    // unticked first, so the speed written is the one calculated with; then
    // the speed screen checks the speeds as when the user leaves the box.
    // False when that check refused them (the speed screen said why).
    virtual bool takeWeightedSpeeds(const QString& sectionalSpeed, const QString& goodsSpeed,
                                    const QString& cant) = 0;

protected:
    ~SpeedScreenLink() = default;
};

// The weighted-speed screen as other screens reach it.
class WeightedSpeedLink {
public:
    // The speed screen's radius text (m), which becomes the radius caption.
    virtual void takeRadius(const QString& radiusText) = 0;

protected:
    ~WeightedSpeedLink() = default;
};

class CalculatorLinks {
public:
    virtual ~CalculatorLinks() = default;

    // The route standards table of the run (the editor edits it).
    virtual StandardsModel& standards() = 0;
    // The speed screen, created hidden when it does not exist.
    virtual SpeedScreenLink& speedScreen() = 0;
    // The weighted-speed screen shown over `caller`, in front and active.
    virtual WeightedSpeedLink& showWeightedSpeed(QWidget* caller) = 0;
};

// The registry's links service (provided by the shell, or by a test).
inline CalculatorLinks& links(ScreenRegistry& screens) {
    CalculatorLinks* links = screens.service<CalculatorLinks>();
    Q_ASSERT(links);
    return *links;
}

} // namespace curve
