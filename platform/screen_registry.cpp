#include "platform/screen_registry.h"

#include <QApplication>
#include <QTimer>

#include "platform/screen_kit.h"

namespace curve {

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
    QObject::connect(screen, &QObject::destroyed, &context_, [this] {
        // Checked once the closing has settled, since the frame close of one
        // screen may be followed by another being shown.
        QTimer::singleShot(0, &context_, [this] {
            if (onNothingVisible && !anyVisible())
                onNothingVisible();
        });
    });
}

} // namespace curve
