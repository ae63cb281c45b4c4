// The shared screen machinery on small widgets of its own: LostFocus checks
// and the presses they stop, the default button, result boxes, fitting and
// placing windows, and the text dump of end-to-end tests.
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>

#include "platform/screen_kit.h"
#include "platform/tests/screen_test_support.h"
#include "platform/text_dump.h"

using namespace curve::testing;

namespace {

// A screen with two checked boxes, a free box and two buttons.
struct CheckedForm : QWidget {
    // Every control is a child of the form, so resetting form_ deletes them all.
    QLineEdit* first = new QLineEdit(this);
    QLineEdit* second = new QLineEdit(this);
    QLineEdit* free = new QLineEdit(this);
    QPushButton* calculate = new QPushButton(QStringLiteral("CALCULATE"), this);
    QPushButton* other = new QPushButton(QStringLiteral("OTHER"), this);
    curve::FocusChecks* checks = new curve::FocusChecks(this);
    // Every check and every press is appended here in order. The tests compare the whole list, so
    // an extra check fails as surely as a missing one.
    QStringList log;

    CheckedForm() {
        first->setObjectName("first");
        second->setObjectName("second");
        // Fixed, separate rectangles let mouse clicks land on each control's centre. The "free"
        // box has no check.
        first->setGeometry(10, 10, 100, 24);
        second->setGeometry(10, 40, 100, 24);
        free->setGeometry(10, 70, 100, 24);
        calculate->setGeometry(10, 100, 100, 30);
        other->setGeometry(120, 100, 100, 30);
        resize(240, 140);
        // A box passes when it holds "ok"; a refusal puts the focus back.
        for (QLineEdit* box : {first, second})
            checks->add(box, [this, box] {
                log << QStringLiteral("check ") + box->objectName();
                if (box->text() == QLatin1String("ok"))
                    return true;
                box->setFocus();
                return false;
            });
        checks->onClick(calculate, [this] { log << QStringLiteral("calculate"); });
        checks->onClick(other, [this] { log << QStringLiteral("other"); });
        // The Enter tests below show that Return or Enter in an editable box presses this button
        // once the check passes.
        checks->setDefaultButton(calculate);
    }
};

} // namespace

// init and cleanup give each test slot a freshly shown form, so neither focus nor log carries over
// between tests.
class ScreenKit : public QObject {
    Q_OBJECT
    std::unique_ptr<CheckedForm> form_;

    void showActive(QWidget& w) {
        w.show();
        w.activateWindow();
        // Focus moves within a window only once that window is active, so every test waits for
        // activation first.
        QVERIFY(QTest::qWaitForWindowActive(&w));
    }

private slots:
    void init() {
        form_ = std::make_unique<CheckedForm>();
        showActive(*form_);
    }
    void cleanup() { form_.reset(); }

    // Moving the focus back into "first" takes it from "second". If that counted as "second"
    // losing focus, "second" would be checked too, and the log would hold two entries.
    void leavingABoxChecksItOnceWithoutBouncing() {
        form_->first->setFocus(Qt::MouseFocusReason);
        // settle runs pending events and deferred deletes three times, so a queued check has run
        // before the log is read.
        settle();
        form_->first->setText(QStringLiteral("bad"));
        // The check puts the focus back into "first", which takes it from
        // "second": that is no LostFocus of "second".
        form_->second->setFocus(Qt::TabFocusReason);
        settle();
        QCOMPARE(form_->log, QStringList{"check first"});
        QCOMPARE(QApplication::focusWidget(), form_->first);
    }

    // Each row runs the test once: press and release together, or with the event loop running
    // between them.
    void pressWhoseFocusChangeFailedACheckIsStopped_data() {
        QTest::addColumn<bool>("eventLoopBetween");
        // QTest::mouseClick sends press and release at once; a real hand lets
        // the event loop run the check between them.
        QTest::newRow("click at once") << false;
        QTest::newRow("press, events, release") << true;
    }
    void pressWhoseFocusChangeFailedACheckIsStopped() {
        QFETCH(bool, eventLoopBetween);
        form_->first->setFocus(Qt::MouseFocusReason);
        settle();
        form_->first->setText(QStringLiteral("bad"));
        if (eventLoopBetween) {
            QTest::mousePress(form_->calculate, Qt::LeftButton);
            settle();
            QTest::mouseRelease(form_->calculate, Qt::LeftButton);
        } else {
            QTest::mouseClick(form_->calculate, Qt::LeftButton);
        }
        settle();
        // The failed check swallowed the press, so "calculate" is absent.
        QCOMPARE(form_->log, QStringList{"check first"});
        // Answered: the box is mended and the press goes through.
        form_->first->setText(QStringLiteral("ok"));
        QTest::mouseClick(form_->calculate, Qt::LeftButton);
        settle();
        // The click takes the focus from "first" again, so its check runs a second time. This time
        // it passes and the press goes through.
        QCOMPARE(form_->log, (QStringList{"check first", "check first", "calculate"}));
        QTest::mouseClick(form_->other, Qt::LeftButton); // no box left: no check
        settle();
        QCOMPARE(form_->log.last(), QStringLiteral("other"));
        // Four entries in all: the click on "other" ran no check and pressed nothing else.
        QCOMPARE(form_->log.size(), 4);
    }

    // Return in a checked box runs its check first. A refusal stops the default button from being
    // pressed.
    void enterChecksTheBoxOnceThenPressesTheDefaultButton() {
        form_->first->setFocus(Qt::MouseFocusReason);
        form_->first->setText(QStringLiteral("bad"));
        QTest::keyClick(form_->first, Qt::Key_Return);
        settle();
        QCOMPARE(form_->log, QStringList{"check first"});
        form_->first->setText(QStringLiteral("ok"));
        QTest::keyClick(form_->first, Qt::Key_Enter); // the keypad's
        settle();
        // Keypad Enter behaves as Return: the check passes and then "calculate" is pressed.
        QCOMPARE(form_->log, (QStringList{"check first", "check first", "calculate"}));
        form_->log.clear();
        form_->free->setFocus(Qt::MouseFocusReason); // leaves "first": checked once more
        settle();
        QTest::keyClick(form_->free, Qt::Key_Return);
        settle();
        // "free" has no check of its own. The only check is that of "first", which it just left;
        // Return in "free" still presses the default button.
        QCOMPARE(form_->log, (QStringList{"check first", "calculate"}));
        form_->log.clear();
        form_->free->setReadOnly(true); // a result box presses nothing
        QTest::keyClick(form_->free, Qt::Key_Return);
        settle();
        QVERIFY(form_->log.isEmpty());
    }

    // The box starts 30 pixels wide; makeResultBox must widen it to fit the sample figure and make
    // it read-only with click focus.
    void resultBoxIsWideEnoughAndShowsALongFigureInItsTooltip() {
        QLineEdit box;
        box.setToolTip(QStringLiteral("MINIMUM RADIUS"));
        box.resize(30, 24);
        curve::makeResultBox(&box, QStringLiteral("99999.99"));
        QVERIFY(box.isReadOnly());
        QCOMPARE(box.focusPolicy(), Qt::ClickFocus);
        QVERIFY(box.width() >= box.fontMetrics().horizontalAdvance(QStringLiteral("99999.99")));
        // "12345.67" is as long as the sample, so it fits and the box keeps its own tooltip.
        curve::setResult(&box, QStringLiteral("12345.67"));
        QCOMPARE(box.toolTip(), QStringLiteral("MINIMUM RADIUS"));
        // Eighteen characters are wider than the box sized for eight, so the tooltip carries the
        // full figure.
        curve::setResult(&box, QStringLiteral("13533654485294850."));
        QCOMPARE(box.toolTip(), QStringLiteral("13533654485294850."));
        QCOMPARE(box.cursorPosition(), 0); // the figure's start is what shows
        // A figure that fits again brings back the original tooltip.
        curve::setResult(&box, QStringLiteral("600."));
        QCOMPARE(box.toolTip(), QStringLiteral("MINIMUM RADIUS"));
    }

    void fixedFormLargerThanTheScreenScrollsAndFits() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget window;
        window.setObjectName("wide");
        auto* far = new QLineEdit(&window);
        far->setObjectName("far");
        // A control 100 pixels past the screen's width forces the window to be larger than the
        // screen.
        far->setGeometry(area.width() + 100, 20, 80, 24);
        auto* hidden = new QLabel(QStringLiteral("hidden"), &window);
        hidden->hide();
        window.resize(area.width() + 200, 300);
        curve::fitToScreen(&window);
        curve::placeOnScreen(&window, nullptr);
        window.show();
        QVERIFY(window.findChild<QScrollArea*>());
        // Wrapped in the scroll area, the control keeps its original place; only the window
        // shrinks.
        QCOMPARE(window.findChild<QLineEdit*>("far")->geometry().x(), area.width() + 100);
        // Fitting must not show a control that was hidden.
        QVERIFY(!hidden->isVisible());
        QVERIFY(window.width() <= area.width());
        // frameGeometry includes the window frame, so the whole frame must lie on the screen.
        QVERIFY(area.contains(window.frameGeometry()));

        QWidget small; // fits: left as it is
        small.resize(300, 200);
        curve::fitToScreen(&small);
        QVERIFY(!small.findChild<QScrollArea*>());
    }

    void placedWindowsLieFullyOnTheScreenCentredOnTheirCaller() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget caller;
        caller.resize(200, 100);
        caller.move(area.topLeft() + QPoint(300, 200));
        caller.show();
        QWidget window;
        window.resize(100, 50);
        curve::placeOnScreen(&window, &caller);
        window.show();
        // The two centres must agree within 40 pixels of horizontal plus vertical difference.
        QVERIFY(
            (window.frameGeometry().center() - caller.frameGeometry().center()).manhattanLength() <=
            40);
        // A caller in the corner: the window stays on the screen.
        caller.move(area.bottomRight() - QPoint(50, 30));
        // Centring on a caller near the bottom-right corner would push the window off the screen,
        // so placeOnScreen must keep it inside the available area.
        curve::placeOnScreen(&window, &caller);
        QVERIFY(area.contains(window.frameGeometry()));
    }

    void textDumpListsVisibleControlsOfVisibleWindows() {
        form_->setObjectName("frmTest");
        // The tab in the title must come out as the two characters "\t", or it would split the
        // dump's tab-separated fields.
        form_->setWindowTitle(QStringLiteral("TEST\tSCREEN"));
        form_->first->setText(QStringLiteral("a\nb"));
        // A hidden control is left out of the dump.
        form_->second->hide();
        QWidget hiddenWindow;
        hiddenWindow.setObjectName("hiddenWindow");
        // A window owned by the form (as a message box is) lists its own controls.
        auto* owned = new QWidget(form_.get(), Qt::Dialog);
        owned->setObjectName("ownedWindow");
        auto* ownedLabel = new QLabel(QStringLiteral("OWNED TEXT"), owned);
        ownedLabel->setObjectName("ownedLabel");
        owned->show();
        // Password boxes: masked as shown, or empty when they echo nothing.
        auto* password = new QLineEdit(QStringLiteral("s3cret"), owned);
        password->setObjectName("passwordBox");
        password->setEchoMode(QLineEdit::Password);
        auto* silent = new QLineEdit(QStringLiteral("quiet"), owned);
        silent->setObjectName("silentBox");
        silent->setEchoMode(QLineEdit::NoEcho);
        silent->move(0, 40);
        password->show();
        silent->show();
        // Only visible windows and controls are dumped, so the test waits until the dialog is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(owned));
        const QStringList lines = curve::widgetTextDump().split(QLatin1Char('\n'));
        // "s3cret" has six characters, so it shows as six asterisks. The NoEcho box has an empty
        // text field, so two tabs follow its class name.
        QCOMPARE(
            lines.filter(QRegularExpression(QStringLiteral("^passwordBox\tQLineEdit\t\\*{6}\t")))
                .size(),
            1);
        QCOMPARE(
            lines.filter(QRegularExpression(QStringLiteral("^silentBox\tQLineEdit\t\t"))).size(),
            1);
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("s3cret")));
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("quiet")));
        // lineOf gives the index of the first line with the given prefix, or -1.
        const auto lineOf = [&](const QString& start) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].startsWith(start))
                    return i;
            return -1;
        };
        QCOMPARE(lines.filter(QStringLiteral("OWNED TEXT")).size(), 1);
        // The label, the first child created, must come right after the line of its own window.
        QCOMPARE(lineOf(QStringLiteral("ownedLabel\t")) - 1,
                 lineOf(QStringLiteral("window\townedWindow\t")));
        // The window's native id and each control's rectangle in the window.
        QVERIFY(lines.contains(
            QStringLiteral("window\tfrmTest\tTEST\\tSCREEN\t%1").arg(form_->internalWinId())));
        // The rectangle is in the window's coordinates, mapped as the dump maps it, followed by
        // the control's width and height.
        const QPoint first = form_->first->mapTo(form_.get(), QPoint(0, 0));
        QVERIFY(lines.contains(QStringLiteral("first\tQLineEdit\ta\\nb\t%1,%2,%3,%4")
                                   .arg(first.x())
                                   .arg(first.y())
                                   .arg(form_->first->width())
                                   .arg(form_->first->height())));
        // The button has no object name, so its line starts with an empty name field.
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("\tQPushButton\tCALCULATE\t"));
        }));
        // Neither the hidden box nor the window that was never shown appears anywhere.
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("second\t")));
        QVERIFY(!lines.join(QLatin1Char('\n')).contains(QStringLiteral("hiddenWindow")));
    }
};

// The macro prepares the environment before QApplication exists and sets the style after, then
// runs every slot of ScreenKit.
CURVE_SCREEN_TEST_MAIN(ScreenKit)
#include "screen_kit_screen_test.moc"
