#pragma once
// Owns every screen of curve.  A screen is created on its first showing or
// first read, kept while hidden, and forgotten when the user closes it through
// its window frame, so that the next request builds it afresh.
//
// A screen class T is constructed as T(ScreenRegistry&) and is a top-level
// QWidget without a parent.
#include <QPointer>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "platform/desktop.h"

namespace curve {

class ScreenRegistry {
public:
    explicit ScreenRegistry(Desktop& desktop) : desktop_(desktop) {}
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry&) = delete;
    ScreenRegistry& operator=(const ScreenRegistry&) = delete;

    Desktop& desktop() { return desktop_; }

    // The screen, created hidden when it does not exist.
    template <class T> T& get() {
        if (T* existing = find<T>())
            return *existing;
        // Construct first: a screen's loading may itself ask for other screens.
        T* screen = new T(*this);
        adopt(typeid(T), screen);
        return *screen;
    }

    // The screen if it exists, else nullptr.
    template <class T> T* find() const {
        auto it = screens_.find(typeid(T));
        return it == screens_.end() ? nullptr : static_cast<T*>(it->second.data());
    }

    // Shows the screen modeless (creating it if needed) and brings it to the
    // front.  Its first showing puts it fully on screen, centred on `caller`
    // (the active window without one); a screen that placed itself stays
    // where it is, moved only as far as the screen's edges need.
    template <class T> T& show(QWidget* caller = nullptr) {
        T& screen = get<T>();
        showScreen(screen, caller);
        return screen;
    }

    static void showScreen(QWidget& screen, QWidget* caller);
    static void bringToFront(QWidget& screen);

    // Shared objects that are not screens (the login configuration, for
    // instance), owned by the caller and looked up by type.
    template <class T> void provide(T& service) { services_[typeid(T)] = &service; }
    template <class T> T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Ends the program at once, whatever screens are open.
    void endProgram() {
        ending_ = true;
        if (onEndProgram)
            onEndProgram();
    }
    std::function<void()> onEndProgram;

    // True while any screen of the registry is on screen.
    bool anyVisible() const;

    // Called when the last screen on screen went away, by any path (its
    // window frame, or a button that hides it), so that the user is never
    // left without a window; not once the program is ending.
    std::function<void()> onNothingVisible;

private:
    void adopt(std::type_index type, QWidget* screen);
    void checkSomethingVisible();

    Desktop& desktop_;
    QObject context_;            // ends pending checks with the registry
    QObject* watcher_ = nullptr; // a child of context_
    bool ending_ = false;
    bool checkPending_ = false;
    bool nothingVisibleReported_ = false;
    std::unordered_map<std::type_index, QPointer<QWidget>> screens_;
    std::unordered_map<std::type_index, void*> services_;
};

// Called first in a screen's destructor: the closing of the window that
// follows would otherwise deliver focus and change signals of the screen's
// controls to handlers of a screen that no longer exists.
void detachScreen(QWidget* screen);

} // namespace curve
