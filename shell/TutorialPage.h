#pragma once
// The picture pages of the two tutorials: one screen class configured by the
// page table, each page a type of its own (frmv1 .. frmv7, frmh1, frmh2) so
// that the screen registry and the navigation know every page by its name.
// A page is its 800 x 600 page image with a row of three buttons at the top:
// "PRINT", "BACK", and "NEXT" or "CLOSE".
#include <QColor>
#include <QWidget>
#include <array>
#include <span>

#include "platform/screen_registry.h"

namespace Ui {
class TutorialPage;
}

enum class TutorialPageId { frmv1, frmv2, frmv3, frmv4, frmv5, frmv6, frmv7, frmh1, frmh2 };

struct TutorialPageLayout {
    TutorialPageId id;
    const char* name;                   // the screen's name
    const char* caption;                // window caption
    const char* image;                  // page image file name (under resources/tutorial)
    std::array<const char*, 3> buttons; // object names of PRINT, BACK, NEXT / CLOSE
    const char* back;                   // the screen BACK shows; nullptr: BACK only hides this page
    bool hideBeforeBack;                // BACK hides this page first, then shows `back`
    const char* next;                   // the screen NEXT shows; nullptr: the third button is CLOSE
    bool staysUnderNext;                // this page stays open under the one NEXT shows
    QColor buttonColour;
};

// The page table, in tutorial order: vertical curve, then horizontal curve.
std::span<const TutorialPageLayout> tutorialPages();
const TutorialPageLayout& tutorialPage(TutorialPageId id);

// The page image supplied with the program (the null image when it is missing).
QImage tutorialPageImage(const TutorialPageLayout& page);

class TutorialPage : public QWidget {
    Q_OBJECT
public:
    TutorialPage(curve::ScreenRegistry& screens, TutorialPageId id);
    ~TutorialPage() override;

    const TutorialPageLayout& layout() const { return layout_; }

private:
    void PRINT_Click();
    void BACK_Click();
    void NEXT_Click();

    curve::ScreenRegistry& screens_;
    const TutorialPageLayout& layout_;
    Ui::TutorialPage* ui;
};

template <TutorialPageId Id> class TutorialPageOf final : public TutorialPage {
public:
    explicit TutorialPageOf(curve::ScreenRegistry& screens) : TutorialPage(screens, Id) {}
};

using frmv1 = TutorialPageOf<TutorialPageId::frmv1>;
using frmv2 = TutorialPageOf<TutorialPageId::frmv2>;
using frmv3 = TutorialPageOf<TutorialPageId::frmv3>;
using frmv4 = TutorialPageOf<TutorialPageId::frmv4>;
using frmv5 = TutorialPageOf<TutorialPageId::frmv5>;
using frmv6 = TutorialPageOf<TutorialPageId::frmv6>;
using frmv7 = TutorialPageOf<TutorialPageId::frmv7>;
using frmh1 = TutorialPageOf<TutorialPageId::frmh1>;
using frmh2 = TutorialPageOf<TutorialPageId::frmh2>;
