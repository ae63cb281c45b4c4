#pragma once
// The export dialog of the calculator screens: which kind of file, where, and
// for the curves where they lie on the ground.  Each calculator screen has
// one "Export..." button whose hook below first checks that the screen shows
// the results of the inputs on it, then opens the dialog; the files come from
// the core writers of exchange/exports.h.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calculators/min_radius/min_radius.h"
#include "calculators/speed/curve_speed.h"
#include "calculators/transition/transition.h"
#include "calculators/vertical_curve/vertical_curve.h"
#include "calculators/weighted_speed/weighted_speed.h"
#include "exchange/exports.h"
#include "platform/screen_registry.h"

class QAbstractButton;
class QListWidget;
class QPushButton;
namespace Ui {
class frmEXPORT;
}

class frmEXPORT : public QDialog {
    Q_OBJECT
public:
    // One kind of file the dialog offers.
    struct Format {
        QString name;        // as listed
        QString suffix;      // ".csv", ".ifc", ".xml"
        bool placed = false; // asks where the curve lies on the ground
        std::function<std::string(const curve::exchange::SettingOutFrame&,
                                  const curve::exchange::DesignFileOptions&)>
            write;
    };
    // What the position group asks: nothing, the transition's tangent point,
    // hand and cant, or the start of a vertical curve's straight alignment.
    enum class Placement { None, Transition, Vertical };

    frmEXPORT(curve::ScreenRegistry& screens, QWidget* parent, const QString& what,
              std::vector<Format> formats, Placement placement, const QString& baseName,
              std::optional<double> offeredCant = std::nullopt);
    ~frmEXPORT() override;

    // The "Export..." entry of a calculator screen, running `onExport`: a
    // button after `beside` when that sits in a layout row, else an entry of
    // the screen's context menu; Ctrl+E either way.
    static void addExportEntry(QWidget* screen, QAbstractButton* beside,
                               std::function<void()> onExport);

    // The screens' hooks: refuse with a message when the screen shows no
    // results, or results that its inputs no longer give; otherwise open the
    // dialog (window-modal, it deletes itself when closed).
    static void exportTransition(curve::ScreenRegistry& screens, QWidget* screen,
                                 const curve::TransitionBoxes& boxes, const QStringList& shownLines,
                                 const QStringList& shownResults);
    static void exportVerticalCurve(curve::ScreenRegistry& screens, QWidget* screen,
                                    const curve::VerticalCurveInput& input,
                                    const QStringList& shownLines);
    static void exportSpeed(curve::ScreenRegistry& screens, QWidget* screen,
                            const curve::CurveSpeedInput& input, const QStringList& shownResults);
    static void exportMinimumRadius(curve::ScreenRegistry& screens, QWidget* screen,
                                    const curve::MinimumRadiusInput& input,
                                    const QStringList& shownResults);
    static void exportWeightedSpeed(curve::ScreenRegistry& screens, QWidget* screen,
                                    const curve::TrainTable& table, const QString& radiusCaption,
                                    const QString& gaugeText, const QStringList& shownResults);

    // The texts of a list's lines.
    static QStringList listTexts(const QListWidget* list);

    // The refusals.
    static const QString kNothingToExport;
    static const QString kResultsNotCurrent;
    static const QString kCalculationFailed;

private:
    void cmdExport_Click();
    void cmdBrowse_Click();
    void cboFormat_Change();
    bool readFigure(const char* box, const QString& label, double& value, bool optional,
                    bool& given);

    curve::ScreenRegistry& screens_;
    Ui::frmEXPORT* ui;
    std::vector<Format> formats_;
    Placement placement_;
};
