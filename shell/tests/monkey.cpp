// The GUI monkey: logs in through the login screen, then sends random, seeded
// events to every screen of the navigation table (clicks on visible controls,
// typed text in and out of ASCII, very long texts, key presses, menu commands,
// wheel turns, resizes, window closes and showings by name), offscreen, on the scripted
// desktop.  Every dialog the event opens gets a random answer: cancelled, a
// text, a colour, a sample file (standards tables, reports), a missing file, a
// folder, a file of random bytes, a new file in the monkey's own folder.  It
// fails on a crash, a failed assertion, a sanitizer report, a critical message
// from the toolkit, or an event not handled within --hang-seconds (the
// scripted desktop's pauses return at once).
//
//   curve_monkey [--seed N] [--events N] [--hang-seconds S] [--verbose]
//   CURVE_MONKEY_SEED, CURVE_MONKEY_EVENTS: the same, from the environment
#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

#include "common/accessory_programs.h"
#include "platform/navigation.h"
#include "platform/screen_registry.h"
#include "platform/scripted_desktop.h"
#include "platform/tests/screen_test_support.h"
#include "shell/MAINFORM.h"
#include "shell/frmPASS.h"
#include "shell/login_accounts.h"
#include "shell/navigation.h"

namespace {

using Clock = std::chrono::steady_clock;

// Defaults for a run; the environment can override them, and arguments override both.
struct Options {
    unsigned long long seed = 1;
    long events = 10000;
    int hangSeconds = 10;
    bool verbose = false;
};

// The environment is read first, so a command-line argument wins over it. strtoull and strtol give
// 0 for text that is not a number.
Options readOptions(int argc, char** argv) {
    Options o;
    if (const char* s = std::getenv("CURVE_MONKEY_SEED"))
        o.seed = std::strtoull(s, nullptr, 10);
    if (const char* s = std::getenv("CURVE_MONKEY_EVENTS"))
        o.events = std::strtol(s, nullptr, 10);
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // An option given as the last argument, with no value after it, falls to the usage message
        // and exit status 2.
        if (arg == "--seed" && hasValue)
            o.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "--events" && hasValue)
            o.events = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--hang-seconds" && hasValue)
            o.hangSeconds = std::atoi(argv[++i]);
        else if (arg == "--verbose")
            o.verbose = true;
        else {
            std::fprintf(stderr,
                         "usage: %s [--seed N] [--events N] [--hang-seconds S] [--verbose]\n",
                         argv[0]);
            std::exit(2);
        }
    }
    return o;
}

// Watches the event in hand from another thread: one that is not handled in
// time is a hang, and the run ends with what it was.
class Watchdog {
public:
    // The watching thread starts inside the constructor and polls until the destructor stops it.
    explicit Watchdog(int seconds) : limit_(seconds), thread_([this] { watch(); }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }
    void begin(long index, const QByteArray& what) {
        // At most 511 bytes of the description are kept, so the closing NUL always fits.
        const int n = static_cast<int>(std::min<qsizetype>(what.size(), kText - 1));
        std::copy_n(what.constData(), n, what_.begin());
        what_[static_cast<std::size_t>(n)] = '\0';
        index_ = index;
        // The start time and the description are stored before busy_ is set, so the thread never
        // sees busy_ with an old start time.
        started_ = Clock::now().time_since_epoch().count();
        busy_ = true;
    }
    void end() { busy_ = false; }

private:
    static constexpr int kText = 512;
    // Polling every 200 ms means a hang is reported up to 200 ms after the limit.
    void watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto elapsed = Clock::now().time_since_epoch() - Clock::duration(started_.load());
            // Between events busy_ is false, so the elapsed time since the last start never
            // counts, even though it keeps growing.
            if (busy_ && elapsed > std::chrono::seconds(limit_)) {
                std::fprintf(stderr, "monkey: HANG: event %ld not handled within %d s: %s\n",
                             index_.load(), limit_, what_.data());
                std::fflush(stderr);
                // abort ends the process on the spot with a failure status; the event loop could
                // never reach a normal exit while the event is still stuck.
                std::abort();
            }
        }
    }
    const int limit_;
    std::array<char, kText> what_{};
    std::atomic<long> index_{0};
    std::atomic<Clock::rep> started_{0};
    std::atomic<bool> busy_{false};
    std::atomic<bool> stop_{false};
    // Declared last, so every member the thread reads is initialised before the constructor starts
    // it. The destructor sets stop_ and joins, so the thread never outlives them.
    std::thread thread_;
};

// Messages of the toolkit: critical ones fail the run, warnings are counted
// and listed at the end.
std::map<QString, int> gWarnings;
// Critical messages are only counted here; main returns 1 at the end when any were seen.
int gCritical = 0;
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& text) {
    switch (type) {
    case QtFatalMsg:
        std::fprintf(stderr, "monkey: FATAL: %s\n", qPrintable(text));
        std::fflush(stderr);
        std::abort();
    case QtCriticalMsg:
        ++gCritical;
        std::fprintf(stderr, "monkey: CRITICAL: %s\n", qPrintable(text));
        break;
    case QtWarningMsg: {
        // Counted by kind: the addresses in a message differ from window to window.
        static const QRegularExpression address(QStringLiteral("0x[0-9a-fA-F]+"));
        // Example: two warnings that differ only in a window's address become one key with "0x..."
        // in its place. Keys are cut to 200 characters.
        ++gWarnings[QString(text).replace(address, QStringLiteral("0x...")).left(200)];
        break;
    }
    default:
        break;
    }
}

class Monkey {
public:
    // random_ is declared before files_, so it is seeded before fileAnswers draws from it for the
    // noise file. The draws for that file come before the first event, so a seed still replays the
    // same run.
    Monkey(const Options& options, curve::ScreenRegistry& screens, curve::Navigation& navigation,
           curve::ScriptedDesktop& desktop, const QString& folder)
        : options_(options), random_(options.seed), screens_(screens), navigation_(navigation),
          desktop_(desktop), names_(curve::screenNames()), files_(fileAnswers(folder)) {}

    void run() {
        Watchdog watchdog(options_.hangSeconds);
        const auto started = Clock::now();
        for (long i = 1; i <= options_.events; ++i) {
            // The choice of action and the dialog answers draw from random_ in a fixed order,
            // which keeps each seed reproducible.
            const QByteArray what = describeNext() + prepareAnswers();
            if (options_.verbose)
                std::fprintf(stderr, "%ld: %s\n", i, what.constData());
            watchdog.begin(i, what);
            const auto eventStarted = Clock::now();
            act();
            // Settling stays inside the watchdog's window, so events queued by the action also
            // count toward a hang.
            curve::testing::settle();
            watchdog.end();
            // The slowest event shows how far a run stays from a hang.
            const auto took = Clock::now() - eventStarted;
            if (took > slowest) {
                slowest = took;
                slowestWhat = QByteArray::number(i) + ": " + what;
            }
            // Each event's records are counted and dropped, so a run of many events keeps memory
            // flat.
            forgetRecords();
            if (i % 1000 == 0)
                std::fprintf(stderr, "monkey: %ld events, %lld s\n", i,
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(
                                                        Clock::now() - started)
                                                        .count()));
        }
    }

    std::map<QString, int> visits;
    Clock::duration slowest{};
    // How much of the program the run reached through its dialogs.
    struct {
        long messages = 0, fileDialogs = 0, inputBoxes = 0, printed = 0, started = 0;
    } shown;
    QByteArray slowestWhat;

private:
    enum class Kind { Click, Menu, DoubleClick, Type, Key, Wheel, Show, Close, Resize };

    // The next action is chosen before it runs, so that its description is at
    // hand if it hangs.
    QByteArray describeNext() {
        const int roll = pick(100);
        // Example shares of 100 rolls: 35 clicks, 3 menu commands, 4 double-clicks, 20 typings, 18
        // keys, 4 wheel turns, 8 showings, 5 closes and 3 resizes; a roll of 40 is a double-click.
        kind_ = roll < 35   ? Kind::Click
                : roll < 38 ? Kind::Menu
                : roll < 42 ? Kind::DoubleClick
                : roll < 62 ? Kind::Type
                : roll < 80 ? Kind::Key
                : roll < 84 ? Kind::Wheel
                : roll < 92 ? Kind::Show
                : roll < 97 ? Kind::Close
                            : Kind::Resize;
        target_ = nullptr;
        window_ = nullptr;
        action_ = nullptr;
        text_.clear();
        const QList<QWidget*> windows = visibleWindows();
        // With no visible enabled window, every kind becomes a showing by name, so the run can
        // always go on.
        if (kind_ == Kind::Show || windows.isEmpty()) {
            kind_ = Kind::Show;
            name_ = names_.isEmpty() ? QString() : names_[pick(names_.size())];
            return "show " + name_.toUtf8();
        }
        window_ = windows[pick(windows.size())];
        const QString where = window_->objectName() + QLatin1Char('/');
        switch (kind_) {
        case Kind::Close:
            return "close " + where.toUtf8();
        case Kind::Resize:
            // Sizes range from 100 to 1499 wide and from 80 to 1079 high.
            size_ = QSize(100 + pick(1400), 80 + pick(1000));
            return "resize " + where.toUtf8() + " to " + QByteArray::number(size_.width()) + "x" +
                   QByteArray::number(size_.height());
        case Kind::Type:
            target_ = textTarget(window_);
            text_ = randomText();
            return "type " + QByteArray::number(text_.size()) + " characters into " +
                   (where + name(target_)).toUtf8() + ": " + text_.left(40).toUtf8();
        case Kind::Key:
            key_ = randomKey();
            // Keys go to the focused widget when it is visible, else to the chosen window.
            target_ = QApplication::focusWidget() && QApplication::focusWidget()->isVisible()
                          ? QApplication::focusWidget()
                          : window_.data();
            return "key " + QByteArray::number(key_.key, 16) + " mod " +
                   QByteArray::number(static_cast<int>(key_.modifiers), 16) + " to " +
                   name(target_).toUtf8();
        case Kind::Menu: {
            // A menu command, as a keyboard user gives it: a click into a
            // menu bar seldom lands on an item of the menu it opens.
            QList<QAction*> actions;
            // Only enabled, visible leaf actions count; separators and actions that open submenus
            // would trigger nothing.
            for (QWidget* w : windows)
                for (QAction* a : w->findChildren<QAction*>())
                    if (a->isEnabled() && a->isVisible() && !a->isSeparator() && !a->menu())
                        actions << a;
            if (!actions.isEmpty()) {
                action_ = actions[pick(actions.size())];
                // The window becomes the action's owner window, so visits counts the window that
                // actually gets the command.
                if (auto* owner = qobject_cast<QWidget*>(action_->parent()))
                    window_ = owner->window();
                return "menu " + (window_->objectName() + QLatin1Char('/')).toUtf8() + action_->objectName().toUtf8() + " " +
                       action_->text().toUtf8();
            }
            // With no usable action, the event becomes a click on the same window.
            kind_ = Kind::Click;
            [[fallthrough]];
        }
        default:
            target_ = randomControl(window_);
            // The point lies inside the target. max(1, …) keeps pick's argument at least 1 for a
            // widget of zero width or height.
            point_ = QPoint(pick(std::max(1, target_->width())), pick(std::max(1, target_->height())));
            return QByteArray(kind_ == Kind::Wheel         ? "wheel "
                              : kind_ == Kind::DoubleClick ? "double-click "
                                                           : "click ") +
                   (where + name(target_)).toUtf8() + " at " + QByteArray::number(point_.x()) + "," +
                   QByteArray::number(point_.y());
        }
    }

    void act() {
        // Showings leave window_ null, so they add nothing to visits.
        if (window_)
            ++visits[window_->objectName()];
        switch (kind_) {
        case Kind::Show:
            // The active window is passed as the caller of the screen being shown.
            if (!name_.isEmpty())
                navigation_.show(name_, QApplication::activeWindow());
            return;
        case Kind::Close:
            if (window_)
                window_->close();
            return;
        case Kind::Resize:
            if (window_)
                window_->resize(size_);
            return;
        case Kind::Type:
            type();
            return;
        case Kind::Key:
            press(target_, key_);
            return;
        case Kind::Wheel:
            wheel();
            return;
        case Kind::Menu:
            if (action_)
                action_->trigger();
            return;
        case Kind::Click:
        case Kind::DoubleClick:
            click(kind_ == Kind::DoubleClick);
            return;
        }
    }

    void click(bool twice) {
        // A press can close or delete the target, so each later step first checks that the
        // QPointer is still alive.
        QPointer<QWidget> target = target_;
        QTest::mousePress(target, Qt::LeftButton, {}, point_);
        if (target)
            QTest::mouseRelease(target, Qt::LeftButton, {}, point_);
        if (twice && target)
            QTest::mouseDClick(target, Qt::LeftButton, {}, point_);
    }

    void wheel() {
        QPointer<QWidget> target = target_;
        // One notch up or down: 120 or -120.
        const QPoint delta(0, pick(2) ? 120 : -120);
        QWheelEvent event(QPointF(point_), QPointF(target->mapToGlobal(point_)), QPoint(), delta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
    }

    // Short plain texts are typed key by key; long and non-ASCII ones arrive
    // whole, as an input method commits them.
    void type() {
        QPointer<QWidget> target = target_;
        if (!target)
            return;
        // A click near the top-left corner first gives the target focus, as a user would.
        QTest::mousePress(target, Qt::LeftButton, {}, QPoint(2, 2));
        if (target)
            QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(2, 2));
        curve::testing::settle();
        bool ascii = true;
        for (QChar c : text_)
            ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
        // Example: "825" is typed key by key, while a text holding a tab or a non-ASCII piece, or
        // one over 40 characters, arrives as one commit.
        if (ascii && text_.size() <= 40) {
            for (QChar c : text_) {
                if (!target)
                    return;
                QTest::keyClick(target.data(), c.toLatin1());
            }
            return;
        }
        if (!target)
            return;
        QInputMethodEvent commit;
        commit.setCommitString(text_);
        QApplication::sendEvent(target, &commit);
    }

    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
    };

    // The target is taken as a QPointer, so a key press that deletes the widget skips the release.
    void press(QPointer<QWidget> target, const Key& key) {
        if (!target)
            return;
        QTest::keyPress(target.data(), static_cast<Qt::Key>(key.key), key.modifiers);
        if (target)
            QTest::keyRelease(target.data(), static_cast<Qt::Key>(key.key), key.modifiers);
    }

    Key randomKey() {
        static const int keys[] = {Qt::Key_Return, Qt::Key_Enter,    Qt::Key_Tab,      Qt::Key_Backtab,
                                   Qt::Key_Escape, Qt::Key_Space,    Qt::Key_Up,       Qt::Key_Down,
                                   Qt::Key_Left,   Qt::Key_Right,    Qt::Key_PageUp,   Qt::Key_PageDown,
                                   Qt::Key_Home,   Qt::Key_End,      Qt::Key_Delete,   Qt::Key_Backspace,
                                   Qt::Key_F1,     Qt::Key_F4,       Qt::Key_A,        Qt::Key_C,
                                   Qt::Key_V,      Qt::Key_X,        Qt::Key_Z,        Qt::Key_0,
                                   Qt::Key_Period, Qt::Key_Minus,    Qt::Key_E,        Qt::Key_Insert};
        // Four of the eight entries are NoModifier, so about half the keys go without a modifier.
        static const Qt::KeyboardModifiers modifiers[] = {
            Qt::NoModifier, Qt::NoModifier,      Qt::NoModifier,
            Qt::NoModifier, Qt::ShiftModifier,   Qt::ControlModifier,
            Qt::AltModifier, Qt::ControlModifier | Qt::ShiftModifier};
        return {keys[pick(std::size(keys))], modifiers[pick(std::size(modifiers))]};
    }

    QString randomText() {
        static const char* const pieces[] = {
            "0", "1", "5", "9", ".", "-", "+", "e", "E", " ", ",", "\"", "'", "\\", "#", "%",
            "825", "1750", "0.001", "1e308", "-1e-308", "nan", "inf", "&H10", "A", "OTHERS",
            "\xC3\xA9", "\xC3\x9F", "\xE4\xB8\xAD\xE6\x96\x87", "\xF0\x9F\x9A\x86", "\xD8\xB9", "\t"};
        QString text;
        const int roll = pick(100);
        // About 3 in 100 texts are long: between 1000 and 20999 characters, made of one repeated
        // piece that may overshoot the length by part of a piece.
        if (roll < 3) {
            // A very long text: a pasted page, or a number of thousands of digits.
            const int length = 1000 + pick(20000);
            const QString unit = pick(2) ? QStringLiteral("9") : QStringLiteral("\u00e9x ");
            while (text.size() < length)
                text += unit;
            return text;
        }
        // Rolls below 60 join 1 to 4 pieces; the rest join 1 to 12.
        const int count = 1 + pick(roll < 60 ? 4 : 12);
        for (int i = 0; i < count; ++i)
            text += QString::fromUtf8(pieces[pick(std::size(pieces))]);
        return text;
    }

    QList<QWidget*> visibleWindows() const {
        QList<QWidget*> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isEnabled())
                windows << w;
        // The toolkit keeps windows in a hash: order them by something that
        // does not change between runs, so that a seed replays its events.
        std::stable_sort(windows.begin(), windows.end(), [](QWidget* a, QWidget* b) {
            // Windows that tie on name, class and position keep the toolkit's order, since the
            // sort is stable.
            return std::make_tuple(a->objectName(), QString::fromLatin1(a->metaObject()->className()),
                                   a->x(), a->y()) <
                   std::make_tuple(b->objectName(), QString::fromLatin1(b->metaObject()->className()),
                                   b->x(), b->y());
        });
        return windows;
    }

    // Zero-sized widgets are left out, since no click point could fall inside them.
    static bool usable(QWidget* w) {
        return w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0;
    }

    // Any widget that can take focus also counts as a control, beyond the listed kinds.
    static bool isControl(QWidget* w) {
        return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
               qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
               qobject_cast<QAbstractSlider*>(w) || qobject_cast<QTextEdit*>(w) ||
               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
               w->focusPolicy() != Qt::NoFocus;
    }

    // Mostly the controls a user would aim at, sometimes anything at all.
    QWidget* randomControl(QWidget* window) {
        // The window itself is in the list, so the list is never empty and a click may land on the
        // window's background.
        QList<QWidget*> all{window};
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!usable(w))
                continue;
            all << w;
            if (isControl(w))
                controls << w;
        }
        // 7 times in 10 a control is chosen when there is one; otherwise any usable widget, the
        // window included.
        if (!controls.isEmpty() && pick(10) < 7)
            return controls[pick(controls.size())];
        return all[pick(all.size())];
    }

    QWidget* textTarget(QWidget* window) {
        QList<QWidget*> inputs;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (usable(w) && (qobject_cast<QLineEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                              qobject_cast<QPlainTextEdit*>(w) ||
                              (qobject_cast<QComboBox*>(w) && qobject_cast<QComboBox*>(w)->isEditable())))
                inputs << w;
        }
        // A window with no text input gets the text typed into a random control instead.
        return inputs.isEmpty() ? randomControl(window) : inputs[pick(inputs.size())];
    }

    static QString name(QWidget* w) {
        if (!w)
            return QStringLiteral("(none)");
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                         : w->objectName();
    }

    // What a file dialog may answer, all inside the monkey's own folder so that
    // a save over any of them harms nothing: copies of the sample files, an
    // empty file, random bytes, the folder itself, a missing file, a file in a
    // missing folder and new names.
    QStringList fileAnswers(const QString& folder) {
        static const char* const samples[] = {
            "standards/tests/data", "standards/fuzz/corpus/standards_file",
            "documents/tests/data", "documents/fuzz/corpus/rtf_reader"};
        const QString into = folder + QStringLiteral("/samples");
        QDir().mkpath(into);
        QStringList answers;
        for (const char* sample : samples) {
            const QDir dir(QStringLiteral(CURVE_SOURCE_DIR "/") + QLatin1String(sample));
            for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
                // The answer count prefixes each copy, so files with the same name in different
                // sample folders do not overwrite each other.
                const QString copy =
                    into + QStringLiteral("/%1-%2").arg(answers.size()).arg(file.fileName());
                if (QFile::copy(file.filePath(), copy)) {
                    // The copy gets owner read and write, so saving over it succeeds even when the
                    // source file was read-only.
                    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
                    answers << copy;
                }
            }
        }
        QFile empty(into + QStringLiteral("/empty.txt"));
        if (empty.open(QIODevice::WriteOnly))
            answers << empty.fileName();
        QFile noise(into + QStringLiteral("/noise.bin"));
        if (noise.open(QIODevice::WriteOnly)) {
            QByteArray bytes(4096, '\0');
            for (char& b : bytes)
                b = static_cast<char>(pick(256));
            noise.write(bytes);
            answers << noise.fileName();
        }
        answers << folder << folder + QStringLiteral("/missing.txt")
                << folder + QStringLiteral("/no such folder/report.rtf")
                << folder + QStringLiteral("/new.rtf") << folder + QStringLiteral("/new.txt")
                << folder + QStringLiteral("/n\u00e9w \u4e2d.std");
        // The six fixed paths plus the empty file and the noise file make eight answers, so fewer
        // than 12 means fewer than four sample copies were made.
        if (answers.size() < 12)
            std::fprintf(stderr, "monkey: few sample files under %s\n", CURVE_SOURCE_DIR);
        return answers;
    }

    // Every dialog the next event opens is answered at random: often
    // cancelled, as the scripted desktop answers an empty queue.
    QByteArray prepareAnswers() {
        // Answers left over from the previous event are dropped, so each event sees only its own.
        desktop_.inputAnswers.clear();
        desktop_.fileAnswers.clear();
        desktop_.colourAnswers.clear();
        desktop_.printDialogAnswers.clear();
        QByteArray said;
        // Chances per event: a text answer 2 in 3, a file answer 3 in 4, a colour 1 in 2, a print
        // dialog accepted 1 in 2, a printer installed 9 in 10, the accessory programs installed 1
        // in 2, and new clipboard text 1 in 20.
        if (pick(3) != 0) {
            const QString text = randomText();
            desktop_.inputAnswers.push_back(text);
            said += " [input " + text.left(20).toUtf8() + "]";
        }
        if (pick(4) != 0 && !files_.isEmpty()) {
            const QString file = files_[pick(files_.size())];
            desktop_.fileAnswers.push_back(file);
            said += " [file " + QFileInfo(file).fileName().toUtf8() + "]";
        }
        if (pick(2) != 0)
            desktop_.colourAnswers.push_back(QColor(pick(256), pick(256), pick(256)));
        desktop_.printDialogAnswers.push_back(pick(2) != 0);
        desktop_.printerInstalled = pick(10) != 0;
        desktop_.installedPrograms.clear();
        if (pick(2) != 0) {
            for (const auto& name : curve::calculatorProgramNames())
                desktop_.installedPrograms << QString::fromStdString(name);
            for (const auto& name : curve::paintProgramNames())
                desktop_.installedPrograms << QString::fromStdString(name);
        }
        // What the report window pastes: a copy it made, or anything at all.
        if (pick(20) == 0)
            desktop_.clipboard = pick(2) ? randomText() : QStringLiteral("{\\rtf1 {\\b ") + randomText() + "}}";
        return said;
    }

    // The scripted desktop records every message and printed page; a long run
    // does not need them.
    void forgetRecords() {
        // Only these five records are added up for the final summary; the printed screens, the
        // printed documents and the pauses are cleared without being counted.
        shown.messages += static_cast<long>(desktop_.messages.size());
        shown.fileDialogs += desktop_.fileDialogs.size();
        shown.inputBoxes += desktop_.inputPrompts.size();
        shown.printed += desktop_.printedNames.size();
        shown.started += desktop_.startedPrograms.size();
        desktop_.messages.clear();
        desktop_.printedScreens.clear();
        desktop_.printedNames.clear();
        desktop_.printedDocuments.clear();
        desktop_.startedPrograms.clear();
        desktop_.inputPrompts.clear();
        desktop_.fileDialogs.clear();
        desktop_.pauses.clear();
    }

    // Uniform over 0 to n-1. n must be at least 1, since n-1 would otherwise wrap to the largest
    // size_t.
    int pick(std::size_t n) {
        return static_cast<int>(std::uniform_int_distribution<std::size_t>(0, n - 1)(random_));
    }
    // The int and qsizetype overloads let callers pass either type without an ambiguous conversion
    // to the size_t version.
    int pick(qsizetype n) { return pick(static_cast<std::size_t>(n)); }
    int pick(int n) { return pick(static_cast<std::size_t>(n)); }

    const Options options_;
    // Seeded from Options::seed; every random choice in a run comes from this one engine.
    std::mt19937_64 random_;
    curve::ScreenRegistry& screens_;
    curve::Navigation& navigation_;
    curve::ScriptedDesktop& desktop_;
    const QStringList names_;
    const QStringList files_;

    // The action chosen by describeNext and carried out by act. The QPointers go null if an
    // earlier event deleted their object.
    Kind kind_ = Kind::Click;
    QPointer<QWidget> window_;
    QPointer<QWidget> target_;
    QPointer<QAction> action_;
    QPoint point_;
    QSize size_;
    QString text_;
    QString name_;
    Key key_{};
};

// Logs in as a user would: the menu's loading puts up the login screen, the
// user types a name and a password of the accounts file and presses OK.
bool logIn(curve::ScreenRegistry& screens) {
    // Form_Load is expected to have put up the login screen already; if it is absent or hidden the
    // run fails.
    frmPASS* login = screens.find<frmPASS>();
    if (!login || !login->isVisible()) {
        std::fprintf(stderr, "monkey: the login screen is not up after start-up\n");
        return false;
    }
    auto* user = curve::testing::child<QLineEdit>(*login, "Text1");
    auto* password = curve::testing::child<QLineEdit>(*login, "Text2");
    // The name and password must be entries of CURVE_ACCOUNTS_FILE; other entries would be
    // refused.
    QTest::keyClicks(user, QStringLiteral("engineer"));
    QTest::keyClicks(password, QStringLiteral("curve2026"));
    curve::testing::click(curve::testing::child<QAbstractButton>(*login, "Command2"));
    curve::testing::settle();
    MAINFORM* menu = screens.find<MAINFORM>();
    // A menu that is still locked after settling means the login was refused.
    if (!menu || menu->menuLocked()) {
        std::fprintf(stderr, "monkey: the login was refused\n");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Options are read before the application is made, so a usage error exits before any window
    // exists.
    const Options options = readOptions(argc, argv);
    curve::testing::prepareEnvironment();
    QApplication app(argc, argv);
    curve::testing::prepareApplication();
    qInstallMessageHandler(messageHandler);

    // Reports land in the working folder: keep them out of the source tree.
    QTemporaryDir work;
    // Reports are saved to the working folder, which is now a temporary folder removed when main
    // returns.
    QDir::setCurrent(work.path());

    curve::ScriptedDesktop desktop;
    desktop.folder = work.path();
    desktop.printerInstalled = true;
    // This load is not caught, so an unreadable accounts file ends the run before start-up.
    curve::LoginAccounts accounts = curve::loadLoginAccounts(CURVE_ACCOUNTS_FILE);
    int endRequests = 0;
    {
        // The registry, the navigation and the monkey live in this block, so any warning raised
        // while they are destroyed is included in the listing below.
        curve::ScreenRegistry screens(desktop);
        screens.provide(accounts);
        curve::ShellNavigation navigation(screens);
        curve::provideNavigation(screens, navigation);
        // "Exit" would end the program; the monkey counts it and goes on.
        screens.onEndProgram = [&endRequests] { ++endRequests; };
        // Closing the last window brings the main menu back, so later events still have a window
        // to act on.
        screens.onNothingVisible = [&navigation] { navigation.showMainMenu(); };

        std::fprintf(stderr, "monkey: seed %llu, %ld events, screens: %s\n", options.seed,
                     options.events, qPrintable(curve::screenNames().join(QLatin1Char(' '))));
        screens.get<MAINFORM>().Form_Load();
        curve::testing::settle();
        if (!logIn(screens))
            return 1;

        Monkey monkey(options, screens, navigation, desktop, work.path());
        monkey.run();

        std::fprintf(stderr, "monkey: events per window:");
        for (const auto& [window, count] : monkey.visits)
            std::fprintf(stderr, " %s %d", qPrintable(window.isEmpty() ? QStringLiteral("(unnamed)") : window),
                         count);
        std::fprintf(stderr, "\nmonkey: \"Exit\" pressed %d times\n", endRequests);
        std::fprintf(stderr,
                     "monkey: %ld messages, %ld file dialogs, %ld input boxes, %ld printed, "
                     "%ld programs started\n",
                     monkey.shown.messages, monkey.shown.fileDialogs, monkey.shown.inputBoxes,
                     monkey.shown.printed, monkey.shown.started);
        std::fprintf(stderr, "monkey: slowest event %lld ms (limit %d s): %s\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::milliseconds>(monkey.slowest).count()),
                     options.hangSeconds, monkey.slowestWhat.left(200).constData());
    }
    // Each kind of warning is listed with its count; warnings alone do not fail the run.
    for (const auto& [text, count] : gWarnings)
        std::fprintf(stderr, "monkey: warning (%d times): %s\n", count, qPrintable(text));
    // Critical messages decide the exit status: any at all gives 1.
    if (gCritical > 0) {
        std::fprintf(stderr, "monkey: FAILED: %d critical messages\n", gCritical);
        return 1;
    }
    std::fprintf(stderr, "monkey: passed (seed %llu)\n", options.seed);
    return 0;
}
