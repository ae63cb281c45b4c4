// The real desktop seam's pause, programs and settings, and the screen registry.
#include <QComboBox>
#include <QElapsedTimer>
#include <QTimer>

#include "platform/qt_desktop.h"
#include "platform/screen_kit.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;

namespace {

class Probe : public QWidget {
public:
    // Counts constructions, so the registry test can tell a cached screen from a rebuilt one; the
    // test resets the count first.
    explicit Probe(curve::ScreenRegistry&) { ++built; }
    static inline int built = 0;
};

class OtherProbe : public QWidget {
public:
    explicit OtherProbe(curve::ScreenRegistry&) {}
};

} // namespace

class Platform : public QObject {
    Q_OBJECT
private slots:
    void pauseWaitsElapsedTimeAndKeepsTimersRunning() {
        curve::QtDesktop desktop;
        bool timerRan = false;
        // The 50 ms timer can fire only if the 300 ms pause keeps processing events, so the test
        // checks both real waiting and a running event loop.
        QTimer::singleShot(50, [&] { timerRan = true; });
        QElapsedTimer clock;
        clock.start();
        desktop.pause(std::chrono::milliseconds(300));
        QVERIFY(clock.elapsed() > 300);
        QVERIFY(timerRan);
    }

    void startProgramFindsOnlyProgramsOnThePath() {
        curve::QtDesktop desktop;
        // When no name is found the result is nullopt. In the second call the missing first name
        // is skipped and the present one is started and returned.
        QVERIFY(!desktop.startProgram({"no-such-program-for-curve", "nor-this-one"}));
#ifdef _WIN32
        const QString there = QStringLiteral("hostname"); // in every Windows
#else
        const QString there = QStringLiteral("true");
#endif
        QCOMPARE(desktop.startProgram({"no-such-program-for-curve", there}),
                 std::optional<QString>(there));
    }

    void settingsRoundTrip() {
        curve::QtDesktop desktop;
        desktop.setSetting("Settings", "MainLeft", "120");
        QCOMPARE(desktop.setting("Settings", "MainLeft", "0"), QStringLiteral("120"));
        // A key never written gives back the fallback.
        QCOMPARE(desktop.setting("Settings", "MainTop", "7"), QStringLiteral("7"));
    }

    void registryCreatesOnceAndForgetsOnFrameClose() {
        Program program;
        auto& screens = *program.screens;
        Probe::built = 0;
        QVERIFY(!screens.find<Probe>());
        Probe& first = screens.get<Probe>();
        QVERIFY(!first.isVisible()); // a read creates the screen hidden
        QCOMPARE(&screens.show<Probe>(), &first);
        QVERIFY(first.isVisible());
        QCOMPARE(Probe::built, 1);
        first.hide();
        QCOMPARE(&screens.get<Probe>(), &first);

        int nothingVisible = 0;
        // The hook is set only now, so the earlier hide of Probe is not counted.
        screens.onNothingVisible = [&] { ++nothingVisible; };
        screens.show<OtherProbe>();
        // The registry makes screens delete on close, and settle() lets the deletion and the
        // deferred visibility check run before find() is asked.
        screens.show<Probe>().close();
        settle();
        QVERIFY(!screens.find<Probe>());
        QCOMPARE(nothingVisible, 0); // the other screen is still up
        screens.get<OtherProbe>().close();
        settle();
        // The last visible screen closing produces exactly one report.
        QCOMPARE(nothingVisible, 1);
        screens.get<Probe>();
        // After a frame close, get() builds a new screen, so the count rises to 2.
        QCOMPARE(Probe::built, 2);
    }

    // The list's filter sees the events of the combo box's own destruction
    // (a sanitizer build reports any use of the half-destroyed box).
    void pickOnlyListGoesWithItsComboBox() {
        int picks = 0;
        auto* combo = new QComboBox;
        combo->setEditable(true);
        combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
        new curve::PickOnlyList(combo, [&picks](int) { ++picks; });
        combo->show();
        // On the editable box, the Down key makes one pick through the callback.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(picks, 1);
        // Deleting the box runs its destruction events past the list's filter, and settle()
        // flushes any deferred ones.
        delete combo;
        settle();
    }

    void helpersSayWhatIsMissing() {
        curve::ScriptedDesktop desktop;
        QWidget window;
        // With no printer and no installed programs, each helper leaves exactly one message, in
        // call order.
        desktop.printerInstalled = false;
        curve::screenPrint(desktop, &window);
        curve::startCalculator(desktop, &window);
        curve::startPaint(desktop, &window);
        QCOMPARE(desktop.messageTexts(),
                 (QStringList{curve::kNoPrinterMessage, curve::noCalculatorMessage(),
                              curve::noPaintMessage()}));
        QCOMPARE(desktop.messages[0].title, QStringLiteral("MIRASTEL"));
    }
};

CURVE_SCREEN_TEST_MAIN(Platform)
#include "platform_screen_test.moc"
