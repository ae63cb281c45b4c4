#pragma once
// What every screen of curve needs, once: colours, LostFocus checks and the
// press that they may stop, the default button that Enter presses, route lists
// where only a pick counts, result boxes that never cut a figure silently, the
// please-wait pause, and placing a window fully on the screen.
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/written_report.h"

class QAbstractButton;
class QComboBox;
class QListWidget;
class QLineEdit;
class QPushButton;
class QWidget;

namespace curve {

class CalculationError;
class ScreenRegistry;

// ---- Colours -------------------------------------------------------------
inline const QColor kLightGrey{0xC0, 0xC0, 0xC0}; // the standard window grey
inline const QColor kBoxGrey{0xE0, 0xE0, 0xE0};   // locked and result boxes
inline const QColor kWhite{0xFF, 0xFF, 0xFF};

void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// A window, frame, label, option button or check box painted in `colour`
// (window and button roles, background filled).
void setBackground(QWidget* widget, const QColor& colour);
// The same for every widget listed.
void setBackground(std::initializer_list<QWidget*> widgets, const QColor& colour);
// A text box's field colour.
void setBoxColour(QLineEdit* box, const QColor& colour);
// A label's (or any control's) text colour.
void setTextColour(QWidget* widget, const QColor& colour);

// ---- LostFocus checks ----------------------------------------------------
// A check returns true when the box passed; false when it showed its message
// (and put the focus back), which stops the press that moved the focus.
using BoxCheck = std::function<bool()>;

// One per screen.  A box is checked once the focus has settled elsewhere in
// the screen; focus that leaves because a message or another window came up
// is no LostFocus, and neither is the focus a check moves itself, so a message
// and its box never bounce the focus between them.
class FocusChecks : public QObject {
public:
    explicit FocusChecks(QWidget* screen);

    void add(QLineEdit* box, BoxCheck check);

    // `handler` runs on the button's click unless the check that the click's
    // focus change set off failed (the user answers the message and presses
    // again).  Use it for every button of a screen that has checks.
    void onClick(QAbstractButton* button, std::function<void()> handler);

    // Enter (or keypad Enter) in an editable single-line box of the screen
    // checks that box, once, as leaving it would, then presses `button` when
    // it passed.
    void setDefaultButton(QPushButton* button);

    // Runs the pending check now; false when it failed.
    bool runPending();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QLineEdit> box;
        BoxCheck check;
    };
    const Entry* entryOf(const QObject* box) const;
    bool runCheck(const Entry& entry);
    void watchForEnter(QLineEdit* box);

    QWidget* screen_;
    std::vector<Entry> entries_;
    QPointer<QLineEdit> pending_;       // the box whose check waits for the focus to settle
    bool running_ = false;              // a check runs: the focus it moves is no LostFocus
    unsigned failures_ = 0;             // checks failed so far
    QPointer<QAbstractButton> pressed_; // the button under a mouse press
    unsigned failuresAtPress_ = 0;      // failures_ when that press began
    QPointer<QPushButton> defaultButton_;
};

// ---- Lists where only a pick counts --------------------------------------
// A combo box with typed text whose handler runs only when the user picks an
// item: a click in the open list, or stepping with the arrow keys, page keys
// or the wheel.  Typed text, Enter or leaving the box after typing is no pick.
class PickOnlyList : public QObject {
public:
    PickOnlyList(QComboBox* combo, std::function<void(int index)> onPick);
    // Call after refilling the list: what comes next starts afresh.
    void refilled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* combo_;
    bool typed_ = false;
};

// ---- Result boxes --------------------------------------------------------
// A read-only result box: no tab stop, selectable, at least wide enough for
// `widest` (the widest text its pattern gives in normal use).
void makeResultBox(QLineEdit* box, const QString& widest);
// Sets a result text; a text wider than the box is shown whole in its tooltip.
void setResult(QLineEdit* box, const QString& text);

// ---- Messages ------------------------------------------------------------
// A calculation whose inputs give no answer: the screen's fixed message
// (kNotPossibleMessage unless given) with the reason, which names the box at
// fault, as the message's detail line.
void tellCalculationError(ScreenRegistry& screens, QWidget* caller, const CalculationError& error,
                          const QString& text = {});

// ---- Results that belong to their inputs ---------------------------------
inline constexpr const char* kStaleToolTip = "Inputs changed since this was calculated";

// A screen's results and the inputs they were calculated from.  Once any
// input changes (typed, pasted, picked, ticked, or written by another screen)
// every result is marked stale at once: its text greyed, and kStaleToolTip
// shown over it, until the next calculation calls calculated().  A failed
// calculation calls markStale(), so its old results never look current.
class StaleResults : public QObject {
public:
    explicit StaleResults(QWidget* screen);

    // Line edits, combo boxes, option buttons and check boxes.
    void watch(std::initializer_list<QWidget*> inputs);
    // Labels, boxes, lists and plot views.
    void addResults(std::initializer_list<QWidget*> results);

    // The results shown now belong to the inputs shown.
    void calculated();
    // They do not (nothing to mark before the first calculation).
    void markStale();
    bool isStale() const { return stale_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mark(QWidget* result, bool stale);

    std::vector<QPointer<QWidget>> results_;
    QHash<QWidget*, QPalette> ownPalettes_;
    bool stale_ = false;
    bool calculatedOnce_ = false;
};

// Whether a result is marked stale now (for tests and the text dump).
bool isMarkedStale(const QWidget* widget);

// ---- Reports -------------------------------------------------------------
// Writes a calculator's report "OUTPUT" in the current folder, whole or not at
// all; when it cannot, tells the user which file and why and gives nothing.
// `writer` says what wrote it (reportWriter()); hand the result to the
// navigation's showReport() to show that very report.
std::optional<WrittenReport> writeReport(ScreenRegistry& screens, QWidget* caller,
                                         std::string_view bytes, const QString& writer);

// ---- Notice and pauses ---------------------------------------------------
// DELAY: waits 2 seconds of elapsed time, then takes the notice down.
void DELAY(ScreenRegistry& screens);

// ---- Placement -----------------------------------------------------------
// Makes a screen usable on small and high-DPI screens: its content goes into
// a scroll area when the available screen area is smaller than the content's
// minimum size.  Call once at the end of the constructor.
void fitToScreen(QWidget* window);
// Moves a top-level window so that it lies fully on the available area of
// the screen `near` is on (the primary screen without `near`), centred on `near`
// (on that screen without `near`).
void placeOnScreen(QWidget* window, const QWidget* near);
// Moves a top-level window the least needed to lie fully on its screen's
// available area (a window that set its own place keeps it where it can).
void keepOnScreen(QWidget* window);
// keepOnScreen once the window manager has put its frame around a window just
// shown.
void keepOnScreenOnceFramed(QWidget* window);

} // namespace curve
