#include "platform/screen_registry.h"

#include <QApplication>
#include <QTimer>

#include "platform/screen_kit.h"

namespace curve {

namespace {

// Reports every screen that the program shows or hides (a window minimised
// by the user is hidden by the window system and stays on the task bar: not
// that).
class ShowHideWatcher : public QObject {
public:
    ShowHideWatcher(QObject* parent, std::function<void()> shown, std::function<void()> hidden)
        : QObject(parent), shown_(std::move(shown)), hidden_(std::move(hidden)) {}

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && !event->spontaneous())
            shown_();
        else if (event->type() == QEvent::Hide && !event->spontaneous())
            hidden_();
        return false;
    }

private:
    std::function<void()> shown_;
    std::function<void()> hidden_;
};

} // namespace

ScreenRegistry::~ScreenRegistry() {
    onNothingVisible = nullptr;
    onEndProgram = nullptr;
    // Taken out first, so that nothing a closing screen does can change the map being walked.
    auto screens = std::move(screens_);
    screens_.clear();
    for (auto& [type, screen] : screens)
        delete screen.data();
}

void detachScreen(QWidget* screen) {
    for (QObject* control : screen->findChildren<QObject*>()) {
        QObject::disconnect(control, nullptr, screen, nullptr);
        control->removeEventFilter(screen);
    }
}

void ScreenRegistry::showScreen(QWidget& screen, QWidget* caller) {
    static const char* const kPlaced = "curvePlaced";
    if (!screen.property(kPlaced).toBool()) {
        screen.setProperty(kPlaced, true);
        if (screen.testAttribute(Qt::WA_Moved)) {
            keepOnScreen(&screen);
        } else {
            QWidget* near = caller ? caller : QApplication::activeWindow();
            placeOnScreen(&screen, near && near != &screen ? near : nullptr);
        }
        bringToFront(screen);
        keepOnScreenOnceFramed(&screen);
        return;
    }
    bringToFront(screen);
}

void ScreenRegistry::bringToFront(QWidget& screen) {
    screen.show();
    screen.raise();
    screen.activateWindow();
}

bool ScreenRegistry::anyVisible() const {
    for (const auto& [type, screen] : screens_)
        if (screen && screen->isVisible())
            return true;
    return false;
}

void ScreenRegistry::adopt(std::type_index type, QWidget* screen) {
    // Closing through the frame deletes the screen; the QPointer then reads null.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screens_[type] = screen;
    QObject::connect(screen, &QObject::destroyed, &context_, [this] { checkSomethingVisible(); });
    if (!watcher_)
        watcher_ = new ShowHideWatcher(
            &context_, [this] { nothingVisibleReported_ = false; },
            [this] { checkSomethingVisible(); });
    screen->installEventFilter(watcher_);
}

// Checked once the event at hand has settled, since a screen that closes or
// hides is often followed by another being shown; reported once until a
// screen shows again (a hidden screen that is then deleted is one going).
void ScreenRegistry::checkSomethingVisible() {
    if (checkPending_)
        return;
    checkPending_ = true;
    QTimer::singleShot(0, &context_, [this] {
        checkPending_ = false;
        if (!onNothingVisible || ending_ || nothingVisibleReported_ || anyVisible())
            return;
        nothingVisibleReported_ = true;
        onNothingVisible();
    });
}

} // namespace curve
