// Windows in front of the right windows, and every screen on a small screen:
// messages above the please-wait notice, the login above the main menu, and
// each screen of the navigation table fully on a 1024 x 768 screen (run a
// second time at a device pixel ratio of 2).
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>

#include "platform/qt_desktop.h"
#include "platform/tests/screen_test_support.h"
#include "shell/MAINFORM.h"
#include "shell/login_accounts.h"

using namespace curve::testing;

namespace {

QWindow* transientParentOf(QWidget* w) {
    return w->windowHandle() ? w->windowHandle()->transientParent() : nullptr;
}

// What a 1024 x 768 screen leaves a window's content once a window frame and
// a panel have taken theirs.
constexpr QSize kRoom{1000, 700};

// True when every pixel of `control` lies inside each of its parents up to
// its window, so that it is seen without scrolling or resizing.  A control of
// the form placed wholly outside it is out of sight by design, and passes.
bool shownWhole(const QWidget* control) {
    if (control->parentWidget()->isWindow() &&
        !control->parentWidget()->rect().intersects(control->geometry()))
        return true;
    QRect rect = control->rect();
    for (const QWidget* w = control; !w->isWindow(); w = w->parentWidget()) {
        rect.translate(w->pos());
        const QRect parent = w->parentWidget()->rect();
        if (!parent.contains(rect))
            return false;
    }
    return true;
}

} // namespace

class Stacking : public QObject {
    Q_OBJECT

private slots:
    void messageIsInFrontOfTheNoticeAndActive() {
        // The real message box: the speed screen's failure under "OTHERS".
        curve::QtDesktop desktop;
        curve::ScreenRegistry screens(desktop);
        curve::ShellNavigation navigation(screens);
        curve::provideNavigation(screens, navigation);
        QWidget* speed = navigation.show(QStringLiteral("frmMPS"));
        QVERIFY(QTest::qWaitForWindowActive(speed));
        clickIndicator(speed->findChild<QRadioButton*>(QStringLiteral("optOTHERS")));

        QString text;
        bool modal = false, active = false, overSpeed = false, noticeUp = false;
        bool noticeOverSpeed = false, noticeOnTop = true;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            text = box->text();
            modal = box->windowModality() == Qt::ApplicationModal;
            active = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 2000);
            overSpeed = transientParentOf(box) == speed->windowHandle();
            QWidget* notice = navigation.find(QStringLiteral("frmCAL"));
            noticeUp = notice && notice->isVisible();
            if (notice) {
                noticeOverSpeed = transientParentOf(notice) == speed->windowHandle();
                noticeOnTop = notice->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            }
            box->accept();
        });
        QTest::mouseClick(speed->findChild<QPushButton*>(QStringLiteral("cmdCALCULATE")),
                          Qt::LeftButton);
        QCOMPARE(text, QStringLiteral("SOLUTION NOT POSSIBLE"));
        QVERIFY(modal);
        QVERIFY(active);
        QVERIFY(overSpeed);
        QVERIFY(noticeUp);
        QVERIFY(noticeOverSpeed); // in front of its caller only
        QVERIFY(!noticeOnTop);
        QVERIFY(!navigation.find(QStringLiteral("frmCAL"))->isVisible());
    }

    void loginStaysInFrontOfTheMainMenu() {
        Program program;
        curve::LoginAccounts accounts;
        program.screens->provide(accounts);
        MAINFORM& menu = program.screens->get<MAINFORM>();
        menu.Form_Load();
        QWidget* login = program.screen("frmPASS");
        QVERIFY(login->isVisible());
        // A click on the menu's picture does not bury the login: the window
        // manager keeps a transient in front of its parent.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, QPoint(400, 300));
        QVERIFY(login->isVisible());
        QCOMPARE(transientParentOf(login), menu.windowHandle());
        // X11 hears of the owner only for dialog-like windows.
        QCOMPARE(login->windowType(), Qt::Dialog);
        QCOMPARE(login->windowModality(), Qt::NonModal); // the hot spot still works
        // Still centred on the screen, not on the menu.
        const QRect area = login->screen()->availableGeometry();
        QVERIFY((login->frameGeometry().center() - area.center()).manhattanLength() <= 40);
    }

    void everyScreenFitsTheScreen_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : curve::screenNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyScreenFitsTheScreen() {
        QFETCH(QString, name);
        Program program;
        curve::LoginAccounts accounts;
        program.screens->provide(accounts);
        QWidget* menu = program.screen("MAINFORM");
        menu->show();
        QWidget* screen = program.navigation.show(name, menu);
        QVERIFY(screen);
        settle();
        const QRect area = screen->screen()->availableGeometry();
        QVERIFY2(area.width() <= 1024 && area.height() <= 768, "run on a 1024 x 768 screen");
        QVERIFY2(area.contains(screen->frameGeometry()),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5")
                                .arg(name)
                                .arg(screen->frameGeometry().x())
                                .arg(screen->frameGeometry().y())
                                .arg(screen->frameGeometry().width())
                                .arg(screen->frameGeometry().height())));
        // The scroll area is the last resort for screens smaller than this
        // one: here everything fits the room that a window frame and a panel
        // leave, and nothing needs scrolling to be read or pressed.
        const auto* scroll = screen->findChild<QScrollArea*>(screen->objectName() + "_scroll");
        QVERIFY2(!scroll, qPrintable(name + " needs a scroll area"));
        const QSize need = screen->layout() ? screen->layout()->totalMinimumSize() : screen->size();
        QVERIFY2(
            need.width() <= kRoom.width() && need.height() <= kRoom.height(),
            qPrintable(
                QStringLiteral("%1 needs %2x%3").arg(name).arg(need.width()).arg(need.height())));
        for (QWidget* control : screen->findChildren<QWidget*>()) {
            auto* box = qobject_cast<QLineEdit*>(control);
            const bool result = box && box->isReadOnly();
            if (!(result || qobject_cast<QAbstractButton*>(control)) ||
                !control->isVisibleTo(screen))
                continue;
            QVERIFY2(shownWhole(control),
                     qPrintable(name + ": " + control->objectName() + " is cut off"));
        }
    }
};

CURVE_SCREEN_TEST_MAIN(Stacking)
#include "stacking_screen_test.moc"
