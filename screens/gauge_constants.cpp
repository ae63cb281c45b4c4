/*
 * Connects one form's gauge options, route list and ten constants boxes to the run's standards
 * table. The table is always reached through the registry's links service, so that service must be
 * provided before CONSTANT or a route pick runs. The constructor hands the route list to a
 * PickOnlyList whose callback runs routePicked. fillRoutes refills the list and then tells that
 * PickOnlyList about it. limits reads the boxes back in the same box order that CONSTANT writes
 * them.
 */
#include "screens/gauge_constants.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "screens/calculator_links.h"
#include "standards/standards_model.h"

namespace curve {

GaugeConstants::GaugeConstants(ScreenRegistry& screens, const GaugeControls& controls,
                               RouteListScreen list)
    : screens_(screens), controls_(controls), list_(list),
      picks_(new PickOnlyList(controls.Combo1, [this](int index) { routePicked(index); })) {}

GaugeChoice chosenGauge(const QRadioButton* optBG, const QRadioButton* optMG) {
    // A checked BG wins over MG; any other state, including neither checked, counts as OTHERS.
    if (optBG->isChecked())
        return GaugeChoice::BG;
    if (optMG->isChecked())
        return GaugeChoice::MG;
    return GaugeChoice::OTHERS;
}

GaugeChoice GaugeConstants::gauge() const {
    return chosenGauge(controls_.optBG, controls_.optMG);
}

void GaugeConstants::CONSTANT() const {
    const auto texts = constantsForGauge(links(screens_).standards().table(), gauge()).inBoxOrder();
    // Text i goes to box i, so the order of controls.constants must match the order inBoxOrder
    // returns.
    for (std::size_t i = 0; i < texts.size(); ++i)
        controls_.constants[i]->setText(qs(texts[i]));
}

// Emptying the list empties its text too.
void GaugeConstants::fillRoutes(GaugeChoice gauge) const {
    QComboBox* routes = controls_.Combo1;
    routes->clear();
    for (const std::string& route : routeItems(gauge, list_))
        routes->addItem(qs(route));
    routes->setCurrentIndex(-1);
    // Setting the index to -1 alone can leave the old route's text in an editable combo, so the
    // text is cleared as well.
    routes->setEditText(QString());
    picks_->refilled();
}

void GaugeConstants::lock(bool locked) const {
    for (QLineEdit* box : controls_.constants) {
        box->setReadOnly(locked);
        // ClickFocus takes a locked box out of the tab chain while a click can still select its
        // text.
        box->setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
        setBoxColour(box, locked ? kBoxGrey : kWhite);
    }
}

TrackLimitTexts GaugeConstants::limits() const {
    std::array<std::string, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = controls_.constants[i]->text().toStdString();
    return TrackLimitTexts::fromBoxOrder(texts);
}

void GaugeConstants::routePicked(int index) const {
    const auto limits = routeRule(links(screens_).standards().table(), gauge(),
                                  controls_.Combo1->itemText(index).toStdString());
    // With no rule for the route the boxes keep their values; otherwise only boxes 1 and 2 (Text6,
    // Text7) change.
    if (!limits)
        return;
    controls_.constants[1]->setText(qs(limits->caMax));
    controls_.constants[2]->setText(qs(limits->cdMax));
}

} // namespace curve
