// Start-up, login, main menu, databank prompt and notice, driven by name.
#include <QLabel>
#include <QPushButton>

#include "calculators/speed/frmMPS.h"
#include "documents/frmHELP.h"
#include "platform/tests/screen_test_support.h"
#include "shell/MAINFORM.h"
#include "shell/frmCAL.h"
#include "shell/frmPASS.h"
#include "shell/frmpassdata.h"
#include "shell/login_accounts.h"
#include "standards/Form1.h"

using namespace curve::testing;

namespace {

// The six menu buttons that follow the lock: visibleMenuButtons counts how many are shown, so a
// locked menu gives 0 and an unlocked one gives 6. mainMenuPictureTitleAndHotSpot also checks that
// each has the same size.
const char* const kMenuButtons[] = {"Command1", "Command2", "cmdtl",
                                    "Command5", "Command6", "Command4"};

// Two names and two passwords (unpaired); the databank password is the second.
curve::LoginAccounts testAccounts() {
    curve::LoginAccounts accounts;
    // Names and passwords are not paired, so any listed name with any listed password is accepted;
    // loginRules accepts "Admin" with "track-01".
    accounts.userNames = {"engineer", "Admin"};
    accounts.passwordHashes = {curve::hashPassword("track-01", curve::HashCost::Minimal),
                               curve::hashPassword("cant 165", curve::HashCost::Minimal)};
    // The databank list reuses the second login hash, so "cant 165" opens both the login and the
    // databank prompt, while "track-01" opens only the login, as
    // hotSpotOpensDatabankPromptBeforeLogin expects.
    accounts.databankHashes = {accounts.passwordHashes[1]};
    return accounts;
}

} // namespace

// Each test drives the screens by object name through a fresh Program: init builds it and hands it
// the test accounts, and cleanup destroys it, so no window or hook set by one test reaches the
// next.
class ShellScreens : public QObject {
    Q_OBJECT
    curve::LoginAccounts accounts_ = testAccounts();
    std::unique_ptr<Program> program_;

    // Fetches or builds the main menu and runs Form_Load, which is the step that raises the login
    // screen and asks the desktop for the start-up pause; most tests start here.
    MAINFORM& started() {
        MAINFORM& menu = program_->screens->get<MAINFORM>();
        menu.Form_Load();
        return menu;
    }
    frmPASS& loginScreen() { return program_->screens->get<frmPASS>(); }
    // keyClicks types after any text already in the boxes rather than replacing it.
    // clearPutsOneBlankInBothBoxes depends on this, and so does loginRefusedThenAcceptedAtOnce,
    // where an empty user string leaves "engineer" in place.
    void logIn(const QString& user, const QString& password) {
        QTest::keyClicks(child<QLineEdit>(loginScreen(), "Text1"), user);
        QTest::keyClicks(child<QLineEdit>(loginScreen(), "Text2"), password);
        click(child<QPushButton>(loginScreen(), "Command2"));
    }
    int visibleMenuButtons(MAINFORM& menu) {
        int n = 0;
        for (const char* name : kMenuButtons)
            n += child<QPushButton>(menu, name)->isVisible() ? 1 : 0;
        return n;
    }

private slots:
    // Qt Test calls init before every test function and before every data row, so each row of
    // loginRules gets its own Program.
    void init() {
        program_ = std::make_unique<Program>();
        program_->screens->provide(accounts_);
    }
    void cleanup() { program_.reset(); }

    void startUpShowsLockedMenuAndLoginAfterPause() {
        bool loginUpDuringPause = false;
        // The hook runs while the desktop is paused, so it records whether the login was already
        // visible during the pause, before Form_Load returns.
        program_->desktop.onPause = [&] {
            loginUpDuringPause = program_->screens->find<frmPASS>() &&
                                 program_->screens->find<frmPASS>()->isVisible();
        };
        MAINFORM& menu = started();
        QVERIFY(loginUpDuringPause);
        QCOMPARE(program_->desktop.pauses.size(), size_t{1});
        // Exactly one pause is requested, and it lasts two seconds.
        QCOMPARE(program_->desktop.pauses[0], std::chrono::milliseconds(2000));
        QVERIFY(menu.isVisible());
        QVERIFY(menu.menuLocked());
        QCOMPARE(visibleMenuButtons(menu), 0);
        QCOMPARE(menu.windowTitle(), QStringLiteral("MIRASTEL"));
        QCOMPARE(menu.size(), QSize(800, 600));
        QCOMPARE(background(&menu), QColor(0x80, 0xFF, 0xFF));

        frmPASS& pass = loginScreen();
        QVERIFY(pass.isVisible());
        QCOMPARE(pass.windowTitle(), QStringLiteral("MIRASTEL"));
        auto* user = child<QLineEdit>(pass, "Text1");
        auto* password = child<QLineEdit>(pass, "Text2");
        QVERIFY(user->text().isEmpty());
        QVERIFY(password->text().isEmpty());
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(pass.focusWidget(), user);
        QCOMPARE(child<QPushButton>(pass, "Command2")->text(), QStringLiteral("OK"));
        QCOMPARE(child<QPushButton>(pass, "Command1")->text(), QStringLiteral("CLEAR"));
        // Tab order: Text1, Text2, CLEAR, OK.
        pass.activateWindow();
        // Keyboard focus follows window activation, so the test waits for the login to become
        // active before reading QApplication::focusWidget, which could otherwise be null.
        QVERIFY(QTest::qWaitForWindowActive(&pass));
        QCOMPARE(QApplication::focusWidget(), user);
        // Each Tab moves on from whatever widget holds focus, so the loop checks the order Text1 →
        // Text2 → CLEAR (Command1) → OK (Command2).
        for (const char* next : {"Text2", "Command1", "Command2"}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), child<QWidget>(pass, next));
        }
        // No message box may appear at start-up; the desktop records every message it is asked to
        // show.
        QVERIFY(program_->desktop.messages.empty());
    }

    void mainMenuPictureTitleAndHotSpot() {
        MAINFORM& menu = started();
        const QImage& picture = menu.picture();
        QCOMPARE(picture.size(), QSize(800, 600));
        // Dark towards the edges, the scene bright in the middle.
        for (QPoint corner : {QPoint(2, 2), QPoint(797, 2), QPoint(2, 597), QPoint(797, 597)})
            QVERIFY(qGray(picture.pixel(corner)) < 20);
        // A point in the upper middle, (400, 150), must have a gray value above 120, while the
        // four corners checked above must stay below 20.
        QVERIFY(qGray(picture.pixel(400, 150)) > 120);
        QString title;
        // The title is one label per letter, so joining their texts must spell the window title,
        // and each letter is checked for a size of at least 30 points.
        for (QLabel* letter : menu.Label1) {
            title += letter->text();
            QVERIFY(letter->font().pointSize() >= 30);
        }
        QCOMPARE(title, QStringLiteral("MIRASTEL"));
        auto* hotSpot = child<QLabel>(menu, "Label2");
        // Integer division gives QRect(272, 168, 49, 57): 4080/15 = 272, 2520/15 = 168, 735/15 =
        // 49, 855/15 = 57. The hot spot has no text, so only its area responds to clicks.
        QCOMPARE(hotSpot->geometry(), QRect(4080 / 15, 2520 / 15, 735 / 15, 855 / 15));
        QVERIFY(hotSpot->text().isEmpty());
        // 1575/15 = 105 and 375/15 = 25, so each menu button must be 105×25.
        for (const char* name : kMenuButtons)
            QCOMPARE(child<QPushButton>(menu, name)->size(), QSize(1575 / 15, 375 / 15));
    }

    // As the program starts: the menu is up before its picture, which comes
    // once events run, and the same as the one drawn at once.
    void mainMenuPictureFollowsTheWindow() {
        // Deferred drawing is switched on before get<MAINFORM> builds the menu and off right
        // after. The test expects the menu to keep the setting it was built with, so the picture
        // is still null straight after show().
        MAINFORM::drawPictureAfterShowing();
        MAINFORM& menu = program_->screens->get<MAINFORM>();
        MAINFORM::drawPictureAfterShowing(false);
        menu.show();
        QVERIFY(menu.picture().isNull());
        // QTRY_VERIFY runs the event loop until the deferred picture has been drawn or the default
        // timeout runs out.
        QTRY_VERIFY(!menu.picture().isNull());
        // The deferred picture must equal a fresh call to drawPicture.
        QCOMPARE(menu.picture(), MAINFORM::drawPicture());
        auto* shown = child<QLabel>(menu, "picture");
        // The label's pixmap is converted to RGB32 before comparing, so a difference in pixel
        // format alone does not fail the test.
        QCOMPARE(shown->pixmap().toImage().convertToFormat(QImage::Format_RGB32), menu.picture());
    }

    void titleAnimationFlashesFirstLetter() {
        MAINFORM& menu = started();
        QSet<QRgb> colours;
        // Fourteen samples 100 ms apart cover about 1.4 s. The counter must stay within 0–9
        // throughout, the first letter must show both colours, and the second letter stays pure
        // blue.
        for (int i = 0; i < 14; ++i) {
            QTest::qWait(100);
            colours.insert(menu.Label1[0]->palette().color(QPalette::WindowText).rgb());
            QVERIFY(menu.titleCounter() >= 0 && menu.titleCounter() < 10);
        }
        QVERIFY(colours.contains(QColor(0x80, 0x80, 0xFF).rgb()));
        QVERIFY(colours.contains(QColor(0x00, 0x00, 0xFF).rgb()));
        QCOMPARE(menu.Label1[1]->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
    }

    // Matching is exact: case, leading or trailing blanks and an empty entry each cause refusal,
    // while the name and the password are checked against their lists separately.
    void loginRules_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("first name, first password") << "engineer"
                                                    << "track-01" << true;
        QTest::newRow("first name, second password") << "engineer"
                                                     << "cant 165" << true;
        QTest::newRow("second name, first password") << "Admin"
                                                     << "track-01" << true;
        QTest::newRow("name in other case") << "admin"
                                            << "track-01" << false;
        QTest::newRow("name with trailing blank") << "engineer "
                                                  << "track-01" << false;
        QTest::newRow("name with leading blank") << " engineer"
                                                 << "track-01" << false;
        QTest::newRow("password with trailing blank") << "engineer"
                                                      << "track-01 " << false;
        QTest::newRow("unknown name") << "nobody"
                                      << "track-01" << false;
        QTest::newRow("wrong password") << "engineer"
                                        << "track-02" << false;
        QTest::newRow("empty") << ""
                               << "" << false;
    }
    // A refused login keeps the menu locked and the login screen up, leaves both boxes as typed,
    // and shows no message.
    void loginRules() {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        MAINFORM& menu = started();
        logIn(user, password);
        QCOMPARE(!menu.menuLocked(), accepted);
        QCOMPARE(visibleMenuButtons(menu), accepted ? 6 : 0);
        QCOMPARE(loginScreen().isVisible(), !accepted);
        if (!accepted) {
            QCOMPARE(child<QLineEdit>(loginScreen(), "Text1")->text(), user);
            QCOMPARE(child<QLineEdit>(loginScreen(), "Text2")->text(), password);
        }
        QVERIFY(program_->desktop.messages.empty());
    }

    // Only Text2 is cleared after the refusal; Text1 still holds "engineer", so the retry uses
    // engineer/track-01. It is accepted at once, so an earlier refusal does not block a later
    // attempt.
    void loginRefusedThenAcceptedAtOnce() {
        MAINFORM& menu = started();
        logIn("engineer", "wrong");
        QVERIFY(menu.menuLocked());
        child<QLineEdit>(loginScreen(), "Text2")->clear();
        logIn("", "track-01");
        QVERIFY(!menu.menuLocked());
    }

    // Return in the password box works like OK. setText replaces the wrong password instead of
    // appending to it.
    void enterInThePasswordBoxLogsIn() {
        MAINFORM& menu = started();
        QTest::keyClicks(child<QLineEdit>(loginScreen(), "Text1"), "engineer");
        QTest::keyClicks(child<QLineEdit>(loginScreen(), "Text2"), "wrong");
        QTest::keyClick(child<QLineEdit>(loginScreen(), "Text2"), Qt::Key_Return);
        QVERIFY(menu.menuLocked());
        child<QLineEdit>(loginScreen(), "Text2")->setText(QStringLiteral("track-01"));
        QTest::keyClick(child<QLineEdit>(loginScreen(), "Text2"), Qt::Key_Return);
        QVERIFY(!menu.menuLocked());
    }

    // CLEAR sets each box to a single space, not to empty text, so anything typed next starts with
    // a blank and fails the exact-match rule.
    void clearPutsOneBlankInBothBoxes() {
        MAINFORM& menu = started();
        logIn("engineer", "wrong");
        click(child<QPushButton>(loginScreen(), "Command1"));
        QCOMPARE(child<QLineEdit>(loginScreen(), "Text1")->text(), QStringLiteral(" "));
        QCOMPARE(child<QLineEdit>(loginScreen(), "Text2")->text(), QStringLiteral(" "));
        // Typed text joins the blank, so the login fails until it is removed.
        logIn("engineer", "track-01");
        QCOMPARE(child<QLineEdit>(loginScreen(), "Text1")->text(), QStringLiteral(" engineer"));
        QVERIFY(menu.menuLocked());
        child<QLineEdit>(loginScreen(), "Text1")->setText(QStringLiteral("engineer"));
        child<QLineEdit>(loginScreen(), "Text2")->setText(QStringLiteral("track-01"));
        click(child<QPushButton>(loginScreen(), "Command2"));
        QVERIFY(!menu.menuLocked());
    }

    void noAccountsMeansNoLogin() {
        // Replaces the Program built by init with one that was given no accounts, so even a valid
        // pair is refused.
        program_ = std::make_unique<Program>(); // no login configuration provided
        MAINFORM& menu = started();
        logIn("engineer", "track-01");
        QVERIFY(menu.menuLocked());
    }

    // The hot spot works before login: a double-click opens the databank prompt while the menu
    // stays locked, which is checked at the end.
    void hotSpotOpensDatabankPromptBeforeLogin() {
        MAINFORM& menu = started();
        QTest::mouseDClick(child<QLabel>(menu, "Label2"), Qt::LeftButton);
        auto* prompt = program_->screens->find<frmpassdata>();
        QVERIFY(prompt && prompt->isVisible());
        QCOMPARE(prompt->windowTitle(), QStringLiteral("admn"));
        QCOMPARE(background(prompt), QColor(0xC0, 0xC0, 0xFF));
        auto* password = child<QLineEdit>(*prompt, "Text1");
        QCOMPARE(password->echoMode(), QLineEdit::Password);

        // A login password that is not a databank password is ignored.
        QTest::keyClicks(password, "track-01");
        click(child<QPushButton>(*prompt, "Command1"));
        // find returns null when the editor was never built, so either "not built" or "hidden"
        // counts as not opened.
        QVERIFY(!program_->screens->find<Form1>() ||
                !program_->screens->find<Form1>()->isVisible());
        // A refused databank password stays in the box; nothing clears it.
        QCOMPARE(password->text(), QStringLiteral("track-01"));

        password->setText(QStringLiteral("cant 165"));
        QTest::keyClick(password, Qt::Key_Return);
        Form1* editor = program_->screens->find<Form1>();
        QVERIFY(editor && editor->isVisible());
        // The prompt stays up beside the editor and keeps the accepted password.
        QVERIFY(prompt->isVisible());
        QCOMPARE(password->text(), QStringLiteral("cant 165"));
        // Each "OK" shows the editor again.
        editor->hide();
        // Pressing OK again re-shows the hidden editor without any new typing.
        click(child<QPushButton>(*prompt, "Command1"));
        QVERIFY(editor->isVisible());
        QVERIFY(program_->desktop.messages.empty());
        QVERIFY(menu.menuLocked());
    }

    // The login keeps the keyboard while it is up: the window manager gives it
    // to the menu when its picture is clicked, and the login takes it back;
    // the databank prompt opened from the menu keeps it.
    void loginKeepsTheKeyboardWhileShown() {
        MAINFORM& menu = started();
        frmPASS& pass = loginScreen();
        pass.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&pass));
        menu.activateWindow();
        // Activating the menu hands activation back to the login; QTRY_COMPARE waits for that to
        // happen before keys are typed into the focused widget.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&pass));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("engineer"));
        QCOMPARE(child<QLineEdit>(pass, "Text1")->text(), QStringLiteral("engineer"));

        QTest::mouseDClick(child<QLabel>(menu, "Label2"), Qt::LeftButton);
        auto* prompt = program_->screens->find<frmpassdata>();
        QVERIFY(prompt && prompt->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(prompt));
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        // settle lets pending events run, so the check below would catch the login taking
        // activation back while the databank prompt is up.
        settle();
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&menu));
        prompt->hide();

        QTest::keyClicks(child<QLineEdit>(pass, "Text2"), QStringLiteral("track-01"));
        click(child<QPushButton>(pass, "Command2"));
        // After an accepted login hides the login screen, the menu keeps activation.
        QVERIFY(!pass.isVisible());
        menu.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&menu));
        settle();
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&menu));
    }

    // Whenever the last window goes away, by whatever button or the frame,
    // the main menu comes back (as the program wires it in its main).
    void lastWindowGoneBringsBackTheMenu_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("menuBack");
        QTest::newRow("help CLOSE after its calculator's frame close") << "help" << true;
        QTest::newRow("help CLOSE with its calculator up") << "help beside" << false;
        QTest::newRow("tutorial BACK after its calculator's frame close") << "tutorial" << true;
        QTest::newRow("About OK") << "about" << true;
        QTest::newRow("Contact OK") << "contact" << true;
        QTest::newRow("Acknowledgement frame close") << "acknowledgement" << true;
    }
    void lastWindowGoneBringsBackTheMenu() {
        QFETCH(QString, path);
        QFETCH(bool, menuBack);
        auto& screens = *program_->screens;
        // The hook is installed here the same way the program wires it. pressText clicks the first
        // visible button with the given caption and records a failure if there is none.
        screens.onNothingVisible = [this] { program_->navigation.showMainMenu(); };
        auto pressText = [](QWidget* screen, const char* text) {
            for (QPushButton* button : screen->findChildren<QPushButton*>())
                if (button->isVisible() && button->text() == QLatin1String(text))
                    return click(button);
            QFAIL(text);
        };
        // Help is opened from the vertical-curve calculator's Command3. In the "help" path the
        // calculator is closed first, so closing help leaves nothing visible.
        if (path.startsWith("help")) {
            QWidget* vertical = program_->navigation.show(QStringLiteral("frmVERTCU"));
            click(child<QPushButton>(*vertical, "Command3"));
            QWidget* help = screens.find<frmHELP>();
            QVERIFY(help && help->isVisible());
            if (path == "help")
                vertical->close();
            settle();
            click(child<QPushButton>(*help, "Command1"));
        } else if (path == "tutorial") {
            QWidget* speed = program_->navigation.show(QStringLiteral("frmMPS"));
            // The tutorial page is shown on behalf of the speed calculator, which is closed before
            // BACK is pressed so the page is the last window.
            QWidget* page = program_->navigation.show(QStringLiteral("frmh1"), speed);
            speed->close();
            settle();
            pressText(page, "BACK");
        } else if (path == "about") {
            pressText(program_->navigation.show(QStringLiteral("frmABOUT")), "OK");
        } else if (path == "contact") {
            click(child<QPushButton>(*program_->navigation.show(QStringLiteral("frmCONTACT")),
                                     "Command1"));
        } else {
            // frmack is closed through its frame rather than through a button.
            program_->navigation.show(QStringLiteral("frmack"))->close();
        }
        settle();
        MAINFORM* menu = screens.find<MAINFORM>();
        QCOMPARE(menu && menu->isVisible(), menuBack);
        // Either the menu came back or the calculator is still up, so something is visible in
        // every row.
        QVERIFY(screens.anyVisible());
    }

    // Command1 opens the speed calculator and hides the menu. The calculator's own Command1 brings
    // the menu back while the calculator stays open, and pressing the menu button again reuses the
    // same instance with its "750" intact.
    void calculatorButtonHidesMenuAndMainMenuReturns() {
        MAINFORM& menu = started();
        logIn("engineer", "track-01");
        click(child<QPushButton>(menu, "Command1"));
        frmMPS* speed = program_->screens->find<frmMPS>();
        QVERIFY(speed && speed->isVisible());
        QVERIFY(!menu.isVisible());
        child<QLineEdit>(*speed, "Text3")->setText(QStringLiteral("750"));
        click(child<QPushButton>(*speed, "Command1"));
        QVERIFY(menu.isVisible());
        QVERIFY(speed->isVisible());
        QVERIFY(!menu.menuLocked());
        click(child<QPushButton>(menu, "Command1"));
        QCOMPARE(program_->screens->find<frmMPS>(), speed);
        QCOMPARE(child<QLineEdit>(*speed, "Text3")->text(), QStringLiteral("750"));
    }

    void helpButtonShowsHelpBesideTheMenu() {
        MAINFORM& menu = started();
        logIn("engineer", "track-01");
        // Command5 opens help beside the menu without hiding it.
        click(child<QPushButton>(menu, "Command5"));
        auto* help = program_->screens->find<frmHELP>();
        QVERIFY(help && help->isVisible());
        QVERIFY(menu.isVisible());
        // Pressed again, the open help viewer comes back as it was.
        help->hide();
        click(child<QPushButton>(menu, "Command5"));
        QCOMPARE(program_->screens->find<frmHELP>(), help);
        QVERIFY(help->isVisible());
    }

    // Each way of ending counts once in endRequests: the Exit button (Command4), closing the
    // login's frame, and closing the menu's frame. An open calculator does not stop the Exit
    // button from counting.
    void exitAndFrameClosesEndTheProgram() {
        MAINFORM& menu = started();
        logIn("engineer", "track-01");
        click(child<QPushButton>(menu, "Command1")); // a calculator open does not matter
        click(child<QPushButton>(menu, "Command4"));
        QCOMPARE(program_->endRequests, 1);
        loginScreen().close();
        QCOMPARE(program_->endRequests, 2);
        menu.close();
        QCOMPARE(program_->endRequests, 3);
    }

    void screenClosedThroughFrameIsBuiltAfresh() {
        auto& screens = *program_->screens;
        // hide keeps the instance, so show<frmMPS> returns the same screen with its text intact.
        frmMPS& speed = screens.show<frmMPS>();
        child<QLineEdit>(speed, "Text3")->setText(QStringLiteral("750"));
        speed.hide();
        QCOMPARE(child<QLineEdit>(screens.show<frmMPS>(), "Text3")->text(), QStringLiteral("750"));
        int shownAgain = 0;
        screens.onNothingVisible = [&] {
            ++shownAgain;
            program_->navigation.showMainMenu();
        };
        // A frame close destroys the screen: find then returns null, the nothing-visible hook runs
        // exactly once, and the next show builds a new calculator that holds its starting value
        // "600".
        speed.close();
        settle();
        QVERIFY(!screens.find<frmMPS>());
        QCOMPARE(shownAgain, 1);
        QCOMPARE(child<QLineEdit>(screens.show<frmMPS>(), "Text3")->text(), QStringLiteral("600"));
    }

    void noticeIsSmallBorderlessAndSaysSo() {
        // get builds the notice without showing it; showOver(nullptr) is what shows it.
        frmCAL& notice = program_->screens->get<frmCAL>();
        QVERIFY(!notice.isVisible());
        QVERIFY(notice.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(notice.windowTitle().isEmpty());
        QCOMPARE(child<QLabel>(notice, "Label2")->text(), QStringLiteral("CALCULATING"));
        QCOMPARE(child<QLabel>(notice, "Label1")->text(), QStringLiteral("PLEASE WAIT !"));
        QCOMPARE(child<QLabel>(notice, "Label2")->palette().color(QPalette::WindowText),
                 QColor(0x00, 0x00, 0x80));
        QCOMPARE(child<QLabel>(notice, "Label1")->palette().color(QPalette::WindowText),
                 QColor(0x00, 0x00, 0xFF));
        QCOMPARE(background(&notice), QColor(0x80, 0xFF, 0xFF));
        QVERIFY(child<QLabel>(notice, "Label1")->font().bold());
        notice.showOver(nullptr);
        QVERIFY(notice.isVisible());
        // The notice has no input boxes and no buttons, so it only informs the user.
        QCOMPARE(notice.findChildren<QLineEdit*>().size(), 0);
        QCOMPARE(notice.findChildren<QAbstractButton*>().size(), 0);
    }
};

// The macro supplies main for this test class. The .moc include below is needed because a Q_OBJECT
// class is declared in this .cpp file.
CURVE_SCREEN_TEST_MAIN(ShellScreens)
#include "shell_screen_test.moc"
