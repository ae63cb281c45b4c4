// Tutorial pages and credits: the page table, paging forward and back, the
// screens that stay open under others, printing, and the credits file.
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/tests/screen_test_support.h"
#include "shell/MAINFORM.h"
#include "shell/TutorialPage.h"
#include "shell/frmABOUT.h"
#include "shell/frmCONTACT.h"
#include "shell/frmack.h"

using namespace curve::testing;

namespace {

// Pages of the vertical tutorial in paging order: the walk test presses NEXT on entry i and
// expects entry i + 1, so inserting or reordering a page changes both loops there.
const char* const kVerticalPages[] = {"frmv1", "frmv2", "frmv3", "frmv4",
                                      "frmv5", "frmv6", "frmv7"};
// The nine picture pages that carry a PRINT button. Each becomes one print test row, and frmv4
// prints through Command4 rather than Command1.
const char* const kPictureScreens[] = {"frmv1", "frmv2", "frmv3", "frmv4", "frmv5",
                                       "frmv6", "frmv7", "frmh1", "frmh2"};

} // namespace

// Each test slot gets a fresh Program from init() and loses it in cleanup(). The temporary data
// folder lives as long as this object, so it is shared by every slot and data row.
class TutorialScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;
    // Pointed at by the desktop's data folder in init(). Credits files written by writeCredits
    // land here.
    QTemporaryDir data_;

    // Aborts the whole run with qFatal on an unknown name, so a mistyped screen name fails loudly
    // here instead of as a null dereference later in the test.
    QWidget& screen(const char* name) {
        QWidget* w = program_->screen(name);
        if (!w)
            qFatal("no screen %s", name);
        return *w;
    }
    // Returns the widget that navigation.show gives back as a reference. Callers compare it with
    // screen(name) or cast it to the screen's own class.
    QWidget& show(const char* name) {
        return *program_->navigation.show(QString::fromLatin1(name));
    }
    // settle() after the click lets the shows, hides and activations the click starts take effect
    // before visible() or activeWindow() is read.
    void press(const char* screenName, const char* button) {
        click(child<QPushButton>(screen(screenName), button));
        settle();
    }
    // The names of the tutorial and credits screens on screen now.
    QStringList visible() {
        // Names are collected in the fixed order of the list below, not in stacking order. For
        // example, with frmv1 open over the title page the result is {"FRMV0", "frmv1"}, whichever
        // is in front, and expected lists in the tests must follow this order.
        QStringList names;
        for (const char* name : {"FRMV0", "frmv1", "frmv2", "frmv3", "frmv4", "frmv5", "frmv6",
                                 "frmv7", "frmh1", "frmh2", "frmABOUT", "frmCONTACT", "frmack"}) {
            // A null from find is counted as not on screen, like a hidden one.
            QWidget* w = program_->navigation.find(QString::fromLatin1(name));
            if (w && w->isVisible())
                names << QString::fromLatin1(name);
        }
        return names;
    }
    // QVERIFY inside this void helper only returns from the helper. The QFile closes and flushes
    // when it leaves scope, before any screen reads the file.
    void writeCredits(const QByteArray& text) {
        QFile file(QDir(data_.path()).filePath(QStringLiteral("credits.conf")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private slots:
    // Removing credits.conf means every slot starts with the built-in credits unless it writes its
    // own file after this.
    void init() {
        program_ = std::make_unique<Program>();
        program_->desktop.dataFolderPath = data_.path();
        QFile::remove(QDir(data_.path()).filePath(QStringLiteral("credits.conf")));
    }
    void cleanup() { program_.reset(); }

    // One row per picture page: object name, window title, the three button object names left to
    // right, their captions, and the button background colour.
    void picturePagesFollowThePageTable_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QColor>("colour");
        const QString v = QStringLiteral("Tutorial : Vertical  Curves");
        const QStringList c13 = {"Command1", "Command2", "Command3"};
        const QStringList next = {"PRINT", "BACK", "NEXT"};
        const QStringList close = {"PRINT", "BACK", "CLOSE"};
        const QColor orange(0xFF, 0xE0, 0xC0), deep(0xFF, 0xC0, 0x80), cyan(0x80, 0xFF, 0xFF);
        // These five pages share Command1..3 as PRINT, BACK, NEXT on the light orange.
        for (const char* p : {"frmv1", "frmv2", "frmv3", "frmv5", "frmv6"})
            QTest::newRow(p) << QString(p) << v << c13 << next << orange;
        // frmv4 names its buttons Command4..6, which the paging and print tests also rely on.
        QTest::newRow("frmv4") << "frmv4" << v << QStringList{"Command4", "Command5", "Command6"}
                               << next << orange;
        // The last vertical page ends with CLOSE instead of NEXT, on a deeper orange.
        QTest::newRow("frmv7") << "frmv7" << v << c13 << close << deep;
        // frmh1 has an empty title, and frmh2 is titled "Form3".
        QTest::newRow("frmh1") << "frmh1" << QString() << c13 << next << cyan;
        QTest::newRow("frmh2") << "frmh2"
                               << "Form3" << c13 << close << cyan;
    }
    void picturePagesFollowThePageTable() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, captions);
        QFETCH(QColor, colour);
        QWidget& page = show(qPrintable(name));
        QCOMPARE(page.windowTitle(), caption);
        QCOMPARE(page.size(), QSize(800, 600));
        // Starting at -1 lets a first button at x = 0 pass the strictly-greater check.
        int left = -1;
        for (int i = 0; i < 3; ++i) {
            auto* button = child<QPushButton>(page, qPrintable(buttons[i]));
            QCOMPARE(button->text(), captions[i]);
            QCOMPARE(background(button, QPalette::Button), colour);
            QVERIFY2(button->x() > left, "buttons stand left to right");
            // All three buttons must sit in the top strip, above y = 60.
            QVERIFY(button->y() < 60);
            left = button->x();
        }
        // The page image fills the page.
        QCOMPARE(child<QLabel>(page, "Picture")->pixmap().size(), QSize(800, 600));
    }

    // The acknowledgement screen is read-only navy text on grey and has no buttons at all.
    void titlePageAndCreditsScreens() {
        QWidget& title = show("FRMV0");
        QCOMPARE(title.windowTitle(), QStringLiteral("Tutorial : Vertical  Curves"));
        QCOMPARE(child<QLabel>(title, "Label1")->text(),
                 QStringLiteral("HOW TO USE  VERTICAL CURVE"));
        QCOMPARE(child<QPushButton>(title, "Command1")->text(), QStringLiteral("NEXT"));
        QCOMPARE(child<QPushButton>(title, "Command2")->text(), QStringLiteral("BACK"));
        QVERIFY(!child<QLabel>(title, "Image1")->pixmap().isNull());

        QWidget& contact = show("frmCONTACT");
        QCOMPARE(contact.windowTitle(), QStringLiteral("email"));
        QCOMPARE(child<QPushButton>(contact, "Command2")->text(), QStringLiteral("PRINT"));
        QCOMPARE(child<QPushButton>(contact, "Command1")->text(), QStringLiteral("OK"));

        QWidget& ack = show("frmack");
        QCOMPARE(ack.windowTitle(), QStringLiteral("Acknowledgement"));
        auto* text = child<QPlainTextEdit>(ack, "Text1");
        QVERIFY(text->isReadOnly());
        QCOMPARE(background(text, QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(background(text, QPalette::Text), QColor(0x00, 0x00, 0x80));
        QVERIFY(ack.findChildren<QPushButton*>().isEmpty());
    }

    void verticalTutorialPagesOneAtATimeOverTheTitlePage() {
        show("FRMV0");
        // NEXT (Command1) on the title page opens frmv1 and leaves the title page open under it.
        press("FRMV0", "Command1");
        QCOMPARE(visible(), (QStringList{"FRMV0", "frmv1"}));
        QCOMPARE(QApplication::activeWindow(), &screen("frmv1"));
        // Forward to the last page: one picture page at a time.
        for (int i = 0; i < 6; ++i) {
            // NEXT is Command3 except on frmv4 (i == 3), where it is Command6. For example, i = 3
            // presses frmv4's Command6 and expects only FRMV0 and frmv5.
            press(kVerticalPages[i], i == 3 ? "Command6" : "Command3");
            QCOMPARE(visible(), (QStringList{"FRMV0", kVerticalPages[i + 1]}));
        }
        // And back to page 1.
        for (int i = 6; i > 0; --i) {
            // BACK is Command2, or Command5 on frmv4. For example, i = 4 presses frmv5's Command2
            // and expects frmv4.
            press(kVerticalPages[i], i == 3 ? "Command5" : "Command2");
            QCOMPARE(visible(), (QStringList{"FRMV0", kVerticalPages[i - 1]}));
        }
        press("frmv1", "Command2");
        QCOMPARE(visible(), (QStringList{"FRMV0"}));
        QCOMPARE(QApplication::activeWindow(), &screen("FRMV0"));
        // BACK on the title page closes it, leaving no tutorial screen open.
        press("FRMV0", "Command2");
        QCOMPARE(visible(), QStringList{});
    }

    void closeOnTheLastPageLeavesTheTitlePageIfItWasOpen() {
        show("FRMV0");
        show("frmv7");
        // With the title page open, CLOSE hides only frmv7.
        press("frmv7", "Command3");
        QCOMPARE(visible(), (QStringList{"FRMV0"}));
        show("frmv7");
        // Once the title page is closed first, CLOSE on frmv7 leaves nothing open.
        press("FRMV0", "Command2");
        press("frmv7", "Command3");
        QCOMPARE(visible(), QStringList{});
    }

    void horizontalTutorialKeepsTheFirstPageUnderTheSecond() {
        show("frmh1");
        // NEXT on frmh1 opens frmh2 and keeps frmh1 visible under it.
        press("frmh1", "Command3");
        QCOMPARE(visible(), (QStringList{"frmh1", "frmh2"}));
        // BACK on frmh1 hides it even while frmh2 is open.
        press("frmh1", "Command2");
        QCOMPARE(visible(), (QStringList{"frmh2"}));
        // BACK on frmh2 shows frmh1 again.
        press("frmh2", "Command2");
        QCOMPARE(visible(), (QStringList{"frmh1"}));
        QCOMPARE(QApplication::activeWindow(), &screen("frmh1"));
        press("frmh1", "Command3");
        // CLOSE on frmh2 returns to frmh1 rather than closing the whole tutorial.
        press("frmh2", "Command3");
        QCOMPARE(visible(), (QStringList{"frmh1"}));
    }

    void aboutProgLeadsToCreditsAndOkLeavesThemOpen() {
        MAINFORM& menu = program_->screens->get<MAINFORM>();
        // The menu is unlocked before it is shown and its Command6 clicked.
        menu.unlockMenu();
        program_->screens->show<MAINFORM>();
        click(child<QPushButton>(menu, "Command6"));
        settle();
        QVERIFY(menu.isVisible());
        QCOMPARE(visible(), (QStringList{"frmABOUT"}));
        // Command2 and Command3 on the about screen open the contact and acknowledgement screens
        // beside it.
        press("frmABOUT", "Command2");
        press("frmABOUT", "Command3");
        QCOMPARE(visible(), (QStringList{"frmABOUT", "frmCONTACT", "frmack"}));
        // OK (Command1) hides only the about screen. The two screens it opened stay, and so does
        // the menu.
        press("frmABOUT", "Command1");
        QCOMPARE(visible(), (QStringList{"frmCONTACT", "frmack"}));
        QVERIFY(menu.isVisible());
        press("frmCONTACT", "Command1");
        QCOMPARE(visible(), (QStringList{"frmack"}));
    }

    void callersOpenTheTutorialsAndHelp() {
        // The speed screen: "HOW TO USE", "HELP" and the double-click on its
        // transition frame.  The help screens answer once they are in the program.
        QWidget& speed = show("frmMPS");
        press("frmMPS", "Command5");
        QCOMPARE(visible(), (QStringList{"frmh1"}));
        QVERIFY(speed.isVisible());
        press("frmMPS", "Command4");
        // Help screens are checked only when the navigation can find them, and nothing is asserted
        // when it cannot.
        if (QWidget* help = program_->navigation.find(QStringLiteral("HLPMPS")))
            QVERIFY(help->isVisible());
        auto* frame = child<QWidget>(speed, "Frame2");
        // The double-click lands 4 px in from the frame's top right corner.
        QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 4, 4));
        settle();
        if (QWidget* note = program_->navigation.find(QStringLiteral("FRMHTLMPS")))
            QVERIFY(note->isVisible());
        QVERIFY(speed.isVisible());

        // The vertical-curve screen's "HOW TO USE" opens the title page.
        QWidget& vertical = show("frmVERTCU");
        // This also expects frmh1 still open from the speed screen's HOW TO USE above, since
        // visible() lists every tutorial screen.
        press("frmVERTCU", "Command4");
        QCOMPARE(visible(), (QStringList{"FRMV0", "frmh1"}));
        QVERIFY(vertical.isVisible());
    }

    void printButtonsPrintTheScreenOrSayThereIsNoPrinter_data() {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<QString>("button");
        for (const char* p : kPictureScreens)
            QTest::newRow(p) << QString(p)
                             << QString(p == QLatin1String("frmv4") ? "Command4" : "Command1");
        QTest::newRow("frmCONTACT") << "frmCONTACT"
                                    << "Command2";
    }
    void printButtonsPrintTheScreenOrSayThereIsNoPrinter() {
        QFETCH(QString, screenName);
        QFETCH(QString, button);
        QWidget& s = show(qPrintable(screenName));
        press(qPrintable(screenName), qPrintable(button));
        // With the default printer, the first press records exactly one printed screen and shows
        // no message.
        QCOMPARE(program_->desktop.printedScreens.size(), size_t{1});
        QVERIFY(program_->desktop.messages.empty());

        program_->desktop.printerInstalled = false;
        // The page image and the open screens are captured before the second press, so they can
        // show that the no-printer message changed neither.
        const QImage before = s.grab().toImage();
        const QStringList open = visible();
        press(qPrintable(screenName), qPrintable(button));
        // The count stays at 1: without a printer nothing is printed, and only the no-printer
        // message appears.
        QCOMPARE(program_->desktop.printedScreens.size(), size_t{1});
        QCOMPARE(program_->desktop.messageTexts(),
                 QStringList{QString::fromLatin1(curve::kNoPrinterMessage)});
        QCOMPARE(visible(), open);
        QCOMPARE(s.grab().toImage(), before);
    }

    void creditsComeFromTheFileOrTheBuiltInText() {
        // No file: the built-in text.
        const curve::Credits builtIn = curve::builtInCredits();
        QWidget& about = show("frmABOUT");
        // Without a credits file, each label shows the built-in text, and the second contact's
        // labels stay hidden.
        QCOMPARE(child<QLabel>(about, "Label1")->text(), QStringLiteral("MIRASTEL"));
        QVERIFY(child<QLabel>(about, "Label2")->text().startsWith(QStringLiteral("Version 1.")));
        QCOMPARE(child<QLabel>(about, "Label4")->text(), QStringLiteral("The curve maintainers"));
        QCOMPARE(child<QLabel>(about, "Label3")->text(), QString::fromStdString(builtIn.licence));
        QVERIFY(!child<QLabel>(about, "Image1")->pixmap().isNull());
        auto* contact = static_cast<frmCONTACT*>(&show("frmCONTACT"));
        QCOMPARE(contact->Label1[0]->text(), QStringLiteral("The curve maintainers"));
        QVERIFY(contact->Label3[0]->text().startsWith(QStringLiteral("Email:- ")));
        QVERIFY(!contact->Label1[1]->isVisible());
        QVERIFY(!contact->Label3[2]->isVisible());

        // A file of the organisation's own, read when the screens first show.
        program_.reset();
        // A new Program reads the file when its screens first show, so the file is written after
        // init(), which would delete it, and before any show.
        init();
        // The escaped "\\n" puts a backslash and n into the file. The acknowledgement check below
        // expects a real line break there.
        writeCredits("maintainers = Track Design Office\n"
                     "contact2.name = Standards desk\n"
                     "contact2.detail = Route limits\n"
                     "contact2.email = desk@example.org\n"
                     "acknowledgement = Ours.\\nSecond line.\n");
        QCOMPARE(child<QLabel>(show("frmABOUT"), "Label4")->text(),
                 QStringLiteral("Track Design Office"));
        contact = static_cast<frmCONTACT*>(&show("frmCONTACT"));
        // The contact2 keys fill the second entry of the contact label arrays, which then becomes
        // visible.
        QVERIFY(contact->Label1[1]->isVisible());
        QCOMPARE(contact->Label1[1]->text(), QStringLiteral("Standards desk"));
        QCOMPARE(contact->Label2[1]->text(), QStringLiteral("Route limits"));
        QCOMPARE(contact->Label3[1]->text(), QStringLiteral("Email:- desk@example.org"));
        QCOMPARE(child<QPlainTextEdit>(show("frmack"), "Text1")->toPlainText(),
                 QStringLiteral("Ours.\nSecond line."));

        // A malformed file: the built-in text again, nothing half applied.
        program_.reset();
        init();
        // One line without "=" makes the whole file be ignored: the valid maintainers line before
        // it is not applied either.
        writeCredits("maintainers = Track Design Office\nthis line is wrong\n");
        QCOMPARE(child<QLabel>(show("frmABOUT"), "Label4")->text(),
                 QStringLiteral("The curve maintainers"));
        QCOMPARE(child<QPlainTextEdit>(show("frmack"), "Text1")->toPlainText(),
                 QString::fromStdString(builtIn.acknowledgement));
    }
};

CURVE_SCREEN_TEST_MAIN(TutorialScreens)
#include "tutorial_screen_test.moc"
