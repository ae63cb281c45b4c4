// The speed screen driven by its control names: start-up, wiring of gauge,
// route and options, the LostFocus checks, CALCULATE and the commands.
#include <QComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>

#include "calculators/speed/frmMPS.h"
#include "platform/screen_kit.h"
#include "platform/tests/screen_test_support.h"
#include "standards/Form1.h"

using namespace curve::testing;

namespace {

// The ten constant boxes in screen order. constants() reads them in this order, so each expected
// list below matches Text5 through Text14 position by position. For example, the broad-gauge
// start-up list opens with Text5 "1750" and Text6 "165".
const char* const kConstants[] = {"Text5",  "Text6",  "Text7",  "Text8",  "Text9",
                                  "Text10", "Text11", "Text12", "Text13", "Text14"};
// The seven result boxes, in the same order as the "shown" column of calculate_data. Index 5 is
// Text21, whose empty expectation calculate() accepts as it stands.
const char* const kOutputs[] = {"Text16", "Text17", "Text18",   "Text19",
                                "Text20", "Text21", "txtMinrad"};

} // namespace

// Every test slot gets a fresh Program from init and loses it in cleanup. Screen state, desktop
// messages, pauses, colour answers and installed programs therefore never carry over between tests
// or between data rows.
class SpeedScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;

    // Each helper below goes through this registry lookup, so all of them act on the one speed
    // screen of the current Program.
    frmMPS& screen() { return program_->screens->get<frmMPS>(); }
    // Controls are found by object name. The other helpers do the same for buttons and for the
    // route list.
    QLineEdit* box(const char* name) { return child<QLineEdit>(screen(), name); }
    QString text(const char* name) { return box(name)->text(); }
    QAbstractButton* button(const char* name) { return child<QAbstractButton>(screen(), name); }
    // The route list is the combo box named Combo1. Its items depend on the gauge option: broad
    // gauge starts with eight routes, metre gauge has Q, R and S, and OTHERS has none.
    QComboBox* routes() { return child<QComboBox>(screen(), "Combo1"); }
    QStringList constants() {
        QStringList texts;
        for (const char* name : kConstants)
            texts << text(name);
        return texts;
    }
    // Reads every item by index, so the comparisons check both the items and their order.
    QStringList routeItems() {
        QStringList items;
        for (int i = 0; i < routes()->count(); ++i)
            items << routes()->itemText(i);
        return items;
    }
    // Picking a route from the list, as a click on an item does.
    void pickRoute(const QString& route) {
        // The match is exact and case-sensitive, so "D" finds only the item "D", never "D_Spl".
        const int index = routes()->findText(route, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // If the route is not in the list, the failure is recorded with the route as its text and
        // no index is set.
        QVERIFY2(index >= 0, qPrintable(route));
        // Setting the index alone is not a pick. Emitting activated as well makes the screen's
        // route handling run as it would for a click on an item.
        routes()->setCurrentIndex(index);
        emit routes()->activated(index);
    }
    // Tests that check where keyboard focus goes, or that send Tab and Enter, use this instead of
    // a bare show. Key events and focus changes reach only the active window.
    void showActive() {
        screen().show();
        screen().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen()));
    }
    // Types into a box and moves the focus on with the Tab key.
    void typeAndLeave(const char* name, const QString& typed) {
        QLineEdit* edit = box(name);
        // Giving this box the focus first makes the later Tab a real focus loss from this box.
        // That focus loss is what fires its LostFocus check.
        edit->setFocus(Qt::MouseFocusReason);
        // Lets the focus change, and any check of the box that had the focus before, finish before
        // the messages are cleared.
        settle();
        program_->desktop.messages.clear(); // from the box that had the focus before
        edit->setText(typed);
        // Tab moves the focus to the next tab stop and so raises this box's check.
        QTest::keyClick(edit, Qt::Key_Tab);
        // Lets any message and any return of the focus happen before the caller asserts.
        settle();
    }
    // Gives the message texts only. Titles are read separately through messages[0].title.
    QStringList messages() { return program_->desktop.messageTexts(); }

private slots:
    void init() { program_ = std::make_unique<Program>(); }
    void cleanup() { program_.reset(); }

    // Checks the defaults before any interaction: broad gauge, route A, both speeds unrestricted,
    // radius 600 and the broad-gauge constants.
    void startUpState() {
        frmMPS& s = screen();
        QCOMPARE(s.windowTitle(), QStringLiteral("SPEED ON HORIZONTAL CURVES"));
        // The checked and unchecked lists together cover the gauge group (optBG, optMG, optOTHERS)
        // and three option pairs. Option1/2 choose the transition, Option3/4 the cant and
        // Option5/6 the radius.
        for (const char* name : {"optBG", "Option1", "Option3", "Option5"})
            QVERIFY2(button(name)->isChecked(), name);
        for (const char* name : {"optMG", "optOTHERS", "Option2", "Option4", "Option6"})
            QVERIFY2(!button(name)->isChecked(), name);
        QCOMPARE(routes()->currentText(), QStringLiteral("A"));
        QCOMPARE(routeItems(),
                 (QStringList{"PRESTINA/ALTAVERO", "A", "B", "C", "D", "D_Spl", "E", "E_SpL"}));
        QVERIFY(button("Check1")->isChecked());
        QVERIFY(button("Check2")->isChecked());
        // A ticked speed check box means unrestricted speed: its box shows " Unrestricted " and
        // stays disabled until the box is unticked.
        QCOMPARE(text("Text1"), QStringLiteral(" Unrestricted "));
        QCOMPARE(text("Text2"), QStringLiteral(" Unrestricted "));
        QVERIFY(!box("Text1")->isEnabled());
        QVERIFY(!box("Text2")->isEnabled());
        QCOMPARE(text("Text3"), QStringLiteral("600"));
        QCOMPARE(text("Text4"), QStringLiteral("15"));
        QCOMPARE(text("Text15"), QStringLiteral("165"));
        QCOMPARE(constants(),
                 (QStringList{"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"}));
        // Children of a hidden window never report isVisible, so the visibility checks below only
        // mean something after show.
        s.show();
        // The transition length, cant and minimum-radius controls stay hidden until their options
        // are chosen.
        for (const char* name : {"Text4", "Label9", "Label6_1", "Text15", "Label50", "txtMinrad",
                                 "lblMinrad", "Label18"})
            QVERIFY2(!child<QWidget>(s, name)->isVisible(), name);
        QVERIFY(box("Text3")->isVisible());
        // cmdWTSP starts disabled. It needs fixed cant and a known radius together, as
        // weightedSpeedButtonNeedsFixedCantAndKnownRadius shows.
        QVERIFY(!button("cmdWTSP")->isEnabled());
        for (const char* name : kConstants)
            QVERIFY2(box(name)->isReadOnly(), name);
        for (const char* name : kOutputs)
            QVERIFY2(box(name)->isReadOnly(), name);
        // An empty result box holds a single space, not an empty string. Text20 alone starts truly
        // empty.
        QCOMPARE(text("Text16"), QStringLiteral(" "));
        QCOMPARE(text("Text20"), QString());
        // Without a role, background reads the window colour. QPalette::Base reads the fill of a
        // line edit, which here is a lighter grey than the window.
        QCOMPARE(background(&s), QColor(0xC0, 0xC0, 0xC0));
        QCOMPARE(background(box("Text5"), QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(child<QLabel>(s, "Label1_1")->text(),
                 QStringLiteral("                      CONSTANTS"));
        QCOMPARE(child<QLabel>(s, "Label27")->text(), QStringLiteral(" Cant grad  1   IN "));
        QCOMPARE(button("cmdWTSP")->text(),
                 QStringLiteral("To feed Cant based on Weighted Average Speed   CLICK HERE"));
        QCOMPARE(box("Text1")->toolTip(), QStringLiteral("FEED THE SECTIONALSPEED HERE"));
        QCOMPARE(child<QWidget>(s, "Frame1")->toolTip(),
                 QStringLiteral("SELECT THE TYPE OF ROUTE"));
        // The constants come from the standards table, not from its editor.
        QVERIFY(!program_->screens->find<Form1>());
    }

    // Unticking Check1 writes the fixed " 120 " into Text1 and enables it. Ticking it again
    // restores " Unrestricted " and disables it. Check2 does the same with " 65 " in Text2.
    void checkBoxesSwitchSpeedBoxes() {
        screen().show();
        clickIndicator(button("Check1"));
        QVERIFY(!button("Check1")->isChecked());
        QCOMPARE(text("Text1"), QStringLiteral(" 120 "));
        QVERIFY(box("Text1")->isEnabled());
        // A typed value is dropped: a later untick writes the fixed text again, not "90".
        box("Text1")->setText(QStringLiteral("90"));
        clickIndicator(button("Check1"));
        QCOMPARE(text("Text1"), QStringLiteral(" Unrestricted "));
        QVERIFY(!box("Text1")->isEnabled());
        clickIndicator(button("Check1"));
        QCOMPARE(text("Text1"), QStringLiteral(" 120 ")); // the fixed text, not the one typed
        clickIndicator(button("Check2"));
        QCOMPARE(text("Text2"), QStringLiteral(" 65 "));
        QVERIFY(box("Text2")->isEnabled());
    }

    // A route pick changes only Text6 and Text7. D_Spl gives 140 and 75, PRESTINA/ALTAVERO gives
    // 165 and 100, and route A at start-up gives 165 and 75.
    void gaugeAndRouteWiring() {
        screen().show();
        pickRoute("D_Spl");
        QCOMPARE(text("Text6"), QStringLiteral("140"));
        QCOMPARE(text("Text7"), QStringLiteral("75"));
        pickRoute("PRESTINA/ALTAVERO");
        QCOMPARE(text("Text6"), QStringLiteral("165"));
        QCOMPARE(text("Text7"), QStringLiteral("100"));

        // Switching gauge reloads all ten constants and replaces the route list with Q, R and S,
        // selecting the first.
        clickIndicator(button("optMG"));
        QCOMPARE(constants(),
                 (QStringList{"1058", "90", "50", "65", "35", "35", "720", "35", "35", "360"}));
        QCOMPARE(routes()->currentText(), QStringLiteral("Q"));
        QCOMPARE(routeItems(), (QStringList{"Q", "R", "S"}));
        pickRoute("R");
        QCOMPARE(text("Text6"), QStringLiteral("90"));
        QCOMPARE(text("Text7"), QStringLiteral("50"));

        // OTHERS blanks every constant to a single space, empties the route list, and makes the
        // constants editable with a white fill so the user types their own.
        clickIndicator(button("optOTHERS"));
        for (const QString& constant : constants())
            QCOMPARE(constant, QStringLiteral(" "));
        QCOMPARE(routes()->count(), 0);
        QCOMPARE(routes()->currentText(), QString());
        for (const char* name : kConstants) {
            QVERIFY(!box(name)->isReadOnly());
            QCOMPARE(background(box(name), QPalette::Base), QColor(0xFF, 0xFF, 0xFF));
        }

        // Back on broad gauge, the constants return but no route is selected. Text6 and Text7 show
        // the gauge values 165 and 75, the same figures route A gives.
        clickIndicator(button("optBG"));
        QCOMPARE(routes()->currentText(), QString()); // empty until a route is picked
        QCOMPARE(text("Text6"), QStringLiteral("165"));
        QCOMPARE(text("Text7"), QStringLiteral("75"));
        QVERIFY(box("Text5")->isReadOnly());
        QCOMPARE(background(box("Text5"), QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    }

    // The route list is editable. Typing a name into it, pressing Enter and tabbing away are none
    // of them a pick, so the PRESTINA/ALTAVERO values 165 and 100 stay.
    void typingARouteChangesNothing() {
        showActive();
        pickRoute("PRESTINA/ALTAVERO");
        routes()->setFocus();
        routes()->lineEdit()->selectAll();
        QTest::keyClicks(routes(), "D");
        // Only the first character is compared, so the check holds whatever the combo's completion
        // appends after "D".
        QCOMPARE(routes()->currentText().left(1), QStringLiteral("D"));
        QTest::keyClick(routes(), Qt::Key_Return); // Enter and leaving are not a pick either
        QTest::keyClick(routes(), Qt::Key_Tab);
        settle();
        QCOMPARE(text("Text6"), QStringLiteral("165"));
        QCOMPARE(text("Text7"), QStringLiteral("100"));

        // Stepping through the list with the keys after typing is a pick again.
        routes()->setFocus();
        // setCurrentIndex places the list on D_Spl without a pick. The Up key then steps to "D",
        // and that key step must count as a pick, giving 140 and 75.
        routes()->setCurrentIndex(routes()->findText("D_Spl"));
        QTest::keyClick(routes(), Qt::Key_Up); // "D"
        QCOMPARE(routes()->currentText(), QStringLiteral("D"));
        QCOMPARE(text("Text6"), QStringLiteral("140"));
        QCOMPARE(text("Text7"), QStringLiteral("75"));
    }

    // Edits in the standards editor do not reach the open screen at once. Text6 takes
    // editor.Text7[0] at the next route pick, and Text5 takes editor.Text1[0] only at the next
    // gauge choice.
    void standardsEditReachesScreenOnlyAtNextChoice() {
        screen().show();
        Form1& editor = program_->screens->get<Form1>();
        editor.Text7[0]->setText(QStringLiteral("150"));
        editor.Text1[0]->setText(QStringLiteral("1676"));
        QCOMPARE(text("Text6"), QStringLiteral("165"));
        QCOMPARE(text("Text5"), QStringLiteral("1750"));
        pickRoute("A");
        QCOMPARE(text("Text6"), QStringLiteral("150"));
        QCOMPARE(text("Text5"), QStringLiteral("1750")); // the route rule sets only Ca and Cd max
        // Changing to metre gauge and back makes the screen read the broad-gauge constants again,
        // bringing in 1676 for Text5.
        clickIndicator(button("optMG"));
        clickIndicator(button("optBG"));
        QCOMPARE(text("Text5"), QStringLiteral("1676"));
    }

    // Option2, the specified length, shows Text4 and its labels, moves the focus into Text4 and
    // relabels Label24 and Label25 " As Specified". Option1 hides Text4 and restores "DISIRABLE"
    // and "MINIMUM". The focus check needs an active window.
    void transitionOptions() {
        showActive();
        clickIndicator(button("Option2"));
        QVERIFY(box("Text4")->isVisible());
        QVERIFY(child<QWidget>(screen(), "Label9")->isVisible());
        QVERIFY(child<QWidget>(screen(), "Label6_1")->isVisible());
        QCOMPARE(QApplication::focusWidget(), box("Text4"));
        QCOMPARE(child<QLabel>(screen(), "Label24")->text(), QStringLiteral(" As Specified"));
        QCOMPARE(child<QLabel>(screen(), "Label25")->text(), QStringLiteral(" As Specified"));
        clickIndicator(button("Option1"));
        settle();
        QVERIFY(!box("Text4")->isVisible());
        QCOMPARE(child<QLabel>(screen(), "Label24")->text(), QStringLiteral("DISIRABLE"));
        QCOMPARE(child<QLabel>(screen(), "Label25")->text(), QStringLiteral("MINIMUM"));
    }

    // cmdWTSP is enabled only while Option4 (fixed cant) and Option5 (known radius) are both
    // chosen. Both orders of choosing them are tried, since either change must update the button.
    void weightedSpeedButtonNeedsFixedCantAndKnownRadius() {
        showActive();
        clickIndicator(button("Option4"));
        QVERIFY(box("Text15")->isVisible());
        QVERIFY(button("cmdWTSP")->isEnabled());
        // Option6, the unknown radius, disables cmdWTSP even with Option4 still chosen. It hides
        // Text3 and Label4, shows txtMinrad and puts the focus there.
        clickIndicator(button("Option6"));
        QVERIFY(!button("cmdWTSP")->isEnabled());
        QVERIFY(!box("Text3")->isVisible());
        QVERIFY(!child<QWidget>(screen(), "Label4")->isVisible());
        QVERIFY(box("txtMinrad")->isVisible());
        QVERIFY(child<QWidget>(screen(), "lblMinrad")->isVisible());
        QCOMPARE(QApplication::focusWidget(), box("txtMinrad"));
        clickIndicator(button("Option3"));
        QVERIFY(!box("Text15")->isVisible());
        clickIndicator(button("Option5"));
        QVERIFY(!button("cmdWTSP")->isEnabled());
        QVERIFY(box("Text3")->isVisible());
        QVERIFY(!box("txtMinrad")->isVisible());
        clickIndicator(button("Option4")); // the other order
        QVERIFY(button("cmdWTSP")->isEnabled());
        clickIndicator(button("Option3"));
        QVERIFY(!button("cmdWTSP")->isEnabled());
    }

    // Each row gives the gauge to pick, the box to type into, the typed text, the single expected
    // message (empty for none) and the text the box holds after the check.
    void lostFocusChecks_data() {
        QTest::addColumn<QString>("gauge");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");
        // Messages must match exactly, spaces included. The not-a-number radius message lacks the
        // trailing space of the zero and negative one, so those rows come from different checks.
        const QString speed = QStringLiteral("PLEASE INPUT SECTIONAL SPEED MORE THAN GOODS SPEED ");
        const QString bgShort = QStringLiteral("FEEDING A VALUE LESS THAN 14.6 M WILL ASSUME NO "
                                               "TRANSITION AND 14.6 WILL BE USED IN CALCULATION");
        const QString mgShort = QStringLiteral("FEEDING A VALUE LESS THAN 13.7 M WILL ASSUME NO "
                                               "TRANSITION AND 13.7 WILL BE USED IN CALCULATION");
        const QString noLength = QStringLiteral(" PLEASE ENTER A VALUE FOR TRANSITION LENGTH ");
        // With both speeds unticked, Text2 holds " 65 ". A sectional speed of 50 is below it, so
        // the message appears and Text1 is reset to "0". 100 passes, and "fast" raises no message
        // and is kept.
        QTest::newRow("sectional below goods") << "optBG"
                                               << "Text1"
                                               << "50" << speed << "0";
        QTest::newRow("sectional above goods") << "optBG"
                                               << "Text1"
                                               << "100"
                                               << ""
                                               << "100";
        QTest::newRow("sectional not a number") << "optBG"
                                                << "Text1"
                                                << "fast"
                                                << ""
                                                << "fast";
        // An empty sectional box is taken as 0, so it fails against 65 like "50".
        QTest::newRow("sectional empty counts 0") << "optBG"
                                                  << "Text1"
                                                  << "" << speed << "0";
        // "6OO" is written with letters, so it is not a number and the box keeps it.
        QTest::newRow("radius not a number") << "optBG"
                                             << "Text3"
                                             << "6OO"
                                             << "Please input proper radius"
                                             << "6OO";
        QTest::newRow("radius zero") << "optBG"
                                     << "Text3"
                                     << "0"
                                     << "Please input proper radius "
                                     << "0";
        QTest::newRow("radius negative") << "optBG"
                                         << "Text3"
                                         << "-5"
                                         << "Please input proper radius "
                                         << "-5";
        QTest::newRow("radius fine") << "optBG"
                                     << "Text3"
                                     << " 750 "
                                     << ""
                                     << " 750 ";
        // On broad gauge, a length under 14.6 warns and writes "14.6 " back, with a trailing
        // space. An empty box gives the missing-length message and the same fill. Exactly "14.6"
        // passes untouched.
        QTest::newRow("BG length short") << "optBG"
                                         << "Text4"
                                         << "10" << bgShort << "14.6 ";
        QTest::newRow("BG length missing") << "optBG"
                                           << "Text4"
                                           << "" << noLength << "14.6 ";
        QTest::newRow("BG length at least") << "optBG"
                                            << "Text4"
                                            << "14.6"
                                            << ""
                                            << "14.6";
        // Metre gauge uses 13.7 in the same way. Words count as a missing length, not as a short
        // one.
        QTest::newRow("MG length short") << "optMG"
                                         << "Text4"
                                         << "13" << mgShort << "13.7 ";
        QTest::newRow("MG length words") << "optMG"
                                         << "Text4"
                                         << "ten" << noLength << "13.7 ";
        // Under OTHERS the length has no minimum, so 10 stays with no message.
        QTest::newRow("OTHERS length unchecked") << "optOTHERS"
                                                 << "Text4"
                                                 << "10"
                                                 << ""
                                                 << "10";
    }
    void lostFocusChecks() {
        QFETCH(QString, gauge);
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        showActive();
        clickIndicator(button(qPrintable(gauge)));
        // Unticking both speeds enables Text1 and Text2, with " 120 " and " 65 ". Option2 shows
        // Text4, so every box in the table can take the focus.
        clickIndicator(button("Check1"));
        clickIndicator(button("Check2"));
        clickIndicator(button("Option2"));
        settle();
        program_->desktop.messages.clear();
        // The QByteArray is kept in a named variable so that constData stays valid for all the
        // calls below. A temporary would be destroyed at the end of its statement.
        const QByteArray name = boxName.toLatin1();
        typeAndLeave(name.constData(), typed);
        // A failed check raises exactly one message. A passing one raises none.
        QCOMPARE(messages(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(text(name.constData()), after);
        if (!message.isEmpty()) {
            // After a message the focus goes back to the box that failed, and the message carries
            // the title MIRASTEL.
            QCOMPARE(QApplication::focusWidget(), box(name.constData()));
            QCOMPARE(program_->desktop.messages[0].title, QStringLiteral("MIRASTEL"));
        }
        // No ping-pong: nothing more happens until the user leaves a box again.
        settle();
        QCOMPARE(messages().size(), message.isEmpty() ? 0 : 1);
    }

    // A goods speed of 130 above the sectional " 120 " gives the same message as a low sectional
    // speed. It resets Text1, not Text2, to "0" and puts the focus in Text1, leaving "130" in
    // Text2.
    void goodsSpeedCheckPutsFocusInSectionalBox() {
        showActive();
        clickIndicator(button("Check1"));
        clickIndicator(button("Check2"));
        program_->desktop.messages.clear();
        typeAndLeave("Text2", "130");
        QCOMPARE(messages(), QStringList{"PLEASE INPUT SECTIONAL SPEED MORE THAN GOODS SPEED "});
        QCOMPARE(text("Text1"), QStringLiteral("0"));
        QCOMPARE(text("Text2"), QStringLiteral("130"));
        QCOMPARE(QApplication::focusWidget(), box("Text1"));
    }

    void calculate_data() {
        QTest::addColumn<QString>("gauge");
        QTest::addColumn<QString>("sectional"); // empty: unrestricted
        QTest::addColumn<QString>("goods");     // empty: unrestricted
        QTest::addColumn<QString>("radius");    // empty: radius unknown
        QTest::addColumn<QString>("length");    // empty: unrestricted transition
        QTest::addColumn<QString>("cant");      // empty: cant calculated
        QTest::addColumn<QStringList>("shown"); // Text16, 17, 18, 19, 20, 21, txtMinrad
        // The first row repeats the start-up inputs. With Vg 65, the next row differs from it only
        // in Text21, which goes from "NONE" to "68".
        QTest::newRow("start-up example")
            << "optBG"
            << ""
            << ""
            << "600"
            << ""
            << "" << QStringList{"102", "165", "134", "85", "75", "NONE", " "};
        QTest::newRow("V 120 Vg 65")
            << "optBG"
            << "120"
            << "65"
            << "600"
            << ""
            << "" << QStringList{"102", "165", "134", "85", "75", "68", " "};
        // A sectional speed of 100 caps Text16 at 100.
        QTest::newRow("sectional speed limits")
            << "optBG"
            << "100"
            << "65"
            << "600"
            << ""
            << "" << QStringList{"100", "154", "123", "78", "75", "57", " "};
        // A fixed cant of 100 shows as Text17 "100".
        QTest::newRow("fixed cant")
            << "optBG"
            << "120"
            << "65"
            << "600"
            << ""
            << "100" << QStringList{"87", "100", "72", "44", "75", "3", " "};
        // A specified length of 70 appears as 70 in both Text18 and Text19.
        QTest::newRow("specified length")
            << "optBG"
            << "120"
            << "65"
            << "600"
            << "70"
            << "" << QStringList{"97", "142", "70", "70", "75", "45", " "};
        QTest::newRow("specified length and cant")
            << "optBG"
            << "120"
            << "65"
            << "600"
            << "70"
            << "100" << QStringList{"87", "100", "70", "70", "75", "3", " "};
        // With the radius unknown, Text16 takes the sectional 120 and txtMinrad gives 933.7.
        QTest::newRow("radius unknown")
            << "optBG"
            << "120"
            << "65"
            << ""
            << ""
            << "" << QStringList{"120", "137", "131", "83", "75", "", "933.7"};
        QTest::newRow("metre gauge")
            << "optMG"
            << ""
            << ""
            << "600"
            << ""
            << "" << QStringList{"100", "90", "72", "72", "50", "NONE", " "};
        QTest::newRow("slow train: cant rounds to empty")
            << "optBG"
            << "30"
            << "20"
            << "600"
            << ""
            << "" << QStringList{"30", "", "?", "?", "21", "-9", " "};
    }
    // Each row's inputs are set through the controls a user would use: unticking a speed box
    // before typing, Option2 for a length and Option4 for a cant.
    void calculate() {
        QFETCH(QString, gauge);
        QFETCH(QString, sectional);
        QFETCH(QString, goods);
        QFETCH(QString, radius);
        QFETCH(QString, length);
        QFETCH(QString, cant);
        QFETCH(QStringList, shown);
        screen().show();
        clickIndicator(button(qPrintable(gauge)));
        if (!sectional.isEmpty()) {
            clickIndicator(button("Check1"));
            box("Text1")->setText(sectional);
        }
        if (!goods.isEmpty()) {
            clickIndicator(button("Check2"));
            box("Text2")->setText(goods);
        }
        // An empty radius chooses Option6 and leaves Text3 as it is. Otherwise the radius is typed
        // under the default Option5.
        if (radius.isEmpty())
            clickIndicator(button("Option6"));
        else
            box("Text3")->setText(radius);
        if (!length.isEmpty()) {
            clickIndicator(button("Option2"));
            box("Text4")->setText(length);
        }
        if (!cant.isEmpty()) {
            clickIndicator(button("Option4"));
            box("Text15")->setText(cant);
        }
        // Settling and clearing here keep messages raised during setup out of the assertions
        // below.
        settle();
        program_->desktop.messages.clear();

        // While the pause runs the notice is up and the outputs are blank.
        bool noticeUp = false;
        QStringList during;
        // The hook runs during the pause. It records whether frmCAL is showing and what the seven
        // result boxes hold at that moment.
        program_->desktop.onPause = [&] {
            noticeUp = program_->screen("frmCAL")->isVisible();
            for (const char* name : kOutputs)
                during << text(name);
        };
        click(child<QPushButton>(screen(), "cmdCALCULATE"));
        QVERIFY(program_->desktop.messages.empty());
        QVERIFY(noticeUp);
        // All seven outputs hold a single space during the pause: they are blanked before the
        // notice and filled only after it.
        QCOMPARE(during, QStringList(7, QStringLiteral(" ")));
        // A calculation makes exactly one pause of 2000 ms, and frmCAL is hidden again once it
        // ends.
        QCOMPARE(program_->desktop.pauses.size(), size_t{1});
        QCOMPARE(program_->desktop.pauses[0], std::chrono::milliseconds(2000));
        QVERIFY(!program_->screen("frmCAL")->isVisible());
        QStringList results;
        for (const char* name : kOutputs)
            results << text(name);
        // "?" and an empty cant excess of the radius search: figures not given for the example.
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i] == QLatin1String("?") || (i == 5 && shown[i].isEmpty()))
                results[i] = shown[i];
        // The whole list is compared at once, so a wrong value in any box shows in one failure.
        QCOMPARE(results, shown);
    }

    // The message is the one fixed text; its detail names the box and the rule.
    void calculateFailures_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("detail");
        // Each row names a setup branch of calculateFailures and the detail text expected beside
        // the fixed message.
        QTest::newRow("OTHERS with blank constants")
            << "others"
            << "DYN. GAUGE (mm) is empty; it needs a number.";
        QTest::newRow("radius 0") << "radius0"
                                  << "With a radius of 0 m and the constants shown there is no "
                                     "answer: the result needs a division by zero.";
        QTest::newRow("tiny radius") << "radiusTiny"
                                     << "With a radius of 1e-300 m and the constants shown there "
                                        "is no answer: the result is too large for the "
                                        "arithmetic or undefined.";
        QTest::newRow("text in the hidden cant box") << "cantText"
                                                     << "CANT (mm) \"165 mm\" is not a number.";
        QTest::newRow("empty goods speed")
            << "goodsEmpty"
            << "GOODS TRAIN SPEED (km/h) is empty; it needs a number.";
        // This detail comes from a library constant and is compared verbatim.
        QTest::newRow("radius unknown, speed unrestricted")
            << "unknownRadius" << QString::fromLatin1(curve::kUnknownRadiusNeedsSpeed.data());
    }
    void calculateFailures() {
        QFETCH(QString, setup);
        QFETCH(QString, detail);
        screen().show();
        if (setup == QLatin1String("others")) {
            clickIndicator(button("optOTHERS"));
        } else if (setup == QLatin1String("radius0")) {
            box("Text3")->setText(QStringLiteral("0"));
        } else if (setup == QLatin1String("radiusTiny")) {
            box("Text3")->setText(QStringLiteral("1e-300"));
        } else if (setup == QLatin1String("goodsEmpty")) {
            clickIndicator(button("Check2"));
            box("Text2")->setText(QString());
        } else if (setup == QLatin1String("unknownRadius")) {
            clickIndicator(button("Option6"));
        } else {
            box("Text15")->setText(QStringLiteral("165 mm"));
        }
        settle();
        program_->desktop.messages.clear();
        // A first good result, to see the failure blank it.
        box("Text16")->setText(QStringLiteral("99"));
        bool noticeUpAtMessage = false;
        // The hook checks that frmCAL is showing while the failure message is up, so the notice is
        // raised before the inputs are rejected.
        program_->desktop.onMessage = [&](const QString&) {
            noticeUpAtMessage = program_->screen("frmCAL")->isVisible();
        };
        click(child<QPushButton>(screen(), "cmdCALCULATE"));
        QCOMPARE(program_->desktop.messageTexts(), QStringList{"SOLUTION NOT POSSIBLE"});
        QCOMPARE(program_->desktop.messageDetails(), QStringList{detail});
        QCOMPARE(program_->desktop.messages[0].title, QStringLiteral("MIRASTEL"));
        QVERIFY(noticeUpAtMessage);
        QVERIFY(!program_->screen("frmCAL")->isVisible());
        // A failure skips the 2000 ms pause entirely.
        QVERIFY(program_->desktop.pauses.empty());
        // Every output, including the "99" put into Text16, goes back to a single space.
        for (const char* name : kOutputs)
            QCOMPARE(text(name), QStringLiteral(" "));
    }

    // Results belong to the inputs shown: any change of an input marks them
    // stale at once (greyed, with the tooltip) until the next calculation.
    void resultsGoStaleWhenAnInputChanges_data() {
        // Each row names a control to change. "route" and "others" take their own branches in the
        // test body.
        QTest::addColumn<QString>("change");
        QTest::newRow("gauge MG") << "optMG";
        QTest::newRow("route picked") << "route";
        QTest::newRow("radius typed") << "Text3";
        QTest::newRow("constant typed under OTHERS") << "others";
        QTest::newRow("speed unticked") << "Check1";
        QTest::newRow("transition option") << "Option2";
        QTest::newRow("written by another screen") << "Text15";
    }
    void resultsGoStaleWhenAnInputChanges() {
        QFETCH(QString, change);
        showActive();
        // A first calculation with the start-up inputs must give fresh, unmarked results, so that
        // any stale mark afterwards comes from the change alone.
        click(child<QPushButton>(screen(), "cmdCALCULATE"));
        settle();
        QVERIFY(program_->desktop.messages.empty());
        for (const char* name : kOutputs)
            QVERIFY2(!curve::isMarkedStale(box(name)), name);
        // The stale marking changes the text colour, and a recalculation must restore exactly this
        // colour.
        const QColor current = box("Text16")->palette().color(QPalette::Text);
        if (change == QLatin1String("route")) {
            pickRoute(QStringLiteral("B"));
        } else if (change == QLatin1String("others")) {
            clickIndicator(button("optOTHERS"));
        } else if (change.startsWith(QLatin1String("Text"))) {
            // Text3 is typed over as a user would type. Other Text rows use setText, so a
            // programmatic write, such as one from another screen into Text15, must also mark the
            // results stale.
            if (change == QLatin1String("Text3"))
                typeOver(box("Text3"), QStringLiteral("650"));
            else
                box(qPrintable(change))->setText(QStringLiteral("100"));
        } else {
            clickIndicator(button(qPrintable(change)));
        }
        settle();
        for (const char* name : kOutputs)
            QVERIFY2(curve::isMarkedStale(box(name)), name);
        QVERIFY(box("Text16")->palette().color(QPalette::Text) != current);
        // The tooltip over a stale result says why.
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), box("Text16")->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box("Text16"), &help);
        QTRY_COMPARE(QToolTip::text(), QString::fromLatin1(curve::kStaleToolTip));
        QToolTip::hideText();
        // Under OTHERS the constants are blank, so a recalculation would fail. The row stops here.
        if (change == QLatin1String("others"))
            return;
        // Option5 ensures the radius is known, so the second CALCULATE can succeed and clear the
        // marks.
        clickIndicator(button("Option5"));
        click(child<QPushButton>(screen(), "cmdCALCULATE"));
        settle();
        for (const char* name : kOutputs)
            QVERIFY2(!curve::isMarkedStale(box(name)), name);
        QCOMPARE(box("Text16")->palette().color(QPalette::Text), current);
    }

    // Every input and result box shows its unit beside it.
    void unitsBesideEveryBox() {
        // Option2 and Option4 make Text4 and Text15 visible, along with their units, before the
        // units are read.
        showActive();
        clickIndicator(button("Option2"));
        clickIndicator(button("Option4"));
        settle();
        const std::pair<const char*, const char*> units[] = {
            {"Text3", "meter"}, {"Text4", "meter"}, {"Text15", "mm"}, {"Text5", "mm"},
            {"Text6", "mm"},    {"Text7", "mm"},    {"Text8", "mm"},  {"Text12", "mm/s"},
            {"Text13", "mm/s"}, {"Text16", "KMPH"}, {"Text17", "mm"}, {"Text20", "mm"},
            {"Text21", "mm"},   {"Text18", "m"},    {"Text19", "m"}};
        // On a mismatch, the failure text names the box and the unit actually found beside it.
        for (const auto& [name, unit] : units)
            QVERIFY2(unitBeside(box(name)) == QLatin1String(unit),
                     qPrintable(QString::fromLatin1(name) + ": " + unitBeside(box(name))));
        // txtMinrad appears only under Option6. Its unit reads "METER" in capitals, unlike "meter"
        // beside Text3.
        clickIndicator(button("Option6"));
        settle();
        QCOMPARE(unitBeside(box("txtMinrad")), QStringLiteral("METER"));
    }

    void settingsRecolourTheBackgroundGroup() {
        screen().show();
        auto& desktop = program_->desktop;
        const QColor grey(0xC0, 0xC0, 0xC0);
        auto* frame = child<QWidget>(screen(), "Frame1");
        auto* calculate = child<QWidget>(screen(), "cmdCALCULATE");
        auto* outside = child<QWidget>(screen(), "Label19");

        // colourAnswers queues answers for the colour choice made by cmdSET. With a black answer
        // the screen stays grey.
        desktop.colourAnswers.push_back(QColor(0, 0, 0));
        click(child<QPushButton>(screen(), "cmdSET"));
        QCOMPARE(background(&screen()), grey);

        // The chosen green colours the screen, Frame1 and the button role of cmdCALCULATE. Label19
        // keeps grey and Text3 keeps its field fill.
        desktop.colourAnswers.push_back(QColor(0x40, 0x80, 0x40));
        click(child<QPushButton>(screen(), "cmdSET"));
        QCOMPARE(background(&screen()), QColor(0x40, 0x80, 0x40));
        QCOMPARE(background(frame), QColor(0x40, 0x80, 0x40));
        QCOMPARE(background(calculate, QPalette::Button), QColor(0x40, 0x80, 0x40));
        QCOMPARE(background(outside), grey);
        QCOMPARE(background(box("Text3"), QPalette::Base), QColor(0xE0, 0xE0, 0xE0));

        // Cancelled after a choice: the earlier colour again.
        click(child<QPushButton>(screen(), "cmdSET"));
        // No answer is queued for this click, so it counts as a cancel and the earlier green
        // stays.
        QCOMPARE(background(frame), QColor(0x40, 0x80, 0x40));

        // PRINT prints on white and leaves the standard grey.
        click(child<QPushButton>(screen(), "Command3"));
        QCOMPARE(desktop.printedScreens.size(), size_t{1});
        // The print is an image the size of the screen. The pixel 3 across and 12 down from
        // Frame1's top-left corner must be white.
        const QImage& printed = desktop.printedScreens[0];
        QCOMPARE(printed.size(), screen().size());
        QCOMPARE(QColor(printed.pixel(frame->geometry().topLeft() + QPoint(3, 12))),
                 QColor(Qt::white));
        // After printing, Frame1 and the screen are grey again, not the chosen green.
        QCOMPARE(background(frame), grey);
        QCOMPARE(background(&screen()), grey);
        QVERIFY(desktop.messages.empty());
    }

    void printWithoutPrinterSaysSoAndChangesNothing() {
        screen().show();
        // With no printer, PRINT gives the no-printer message. The hook confirms the chosen colour
        // is still on the screen while that message is up, and it stays there afterwards.
        program_->desktop.printerInstalled = false;
        const QColor chosen(0x40, 0x80, 0x40);
        program_->desktop.colourAnswers.push_back(chosen);
        click(child<QPushButton>(screen(), "cmdSET"));
        bool keptAtMessage = false;
        program_->desktop.onMessage = [&](const QString&) {
            keptAtMessage = background(&screen()) == chosen;
        };
        click(child<QPushButton>(screen(), "Command3"));
        QCOMPARE(program_->desktop.messageTexts(), QStringList{curve::kNoPrinterMessage});
        QVERIFY(keptAtMessage);
        QCOMPARE(background(&screen()), chosen);
        QCOMPARE(background(child<QWidget>(screen(), "Frame1")), chosen);
    }

    // With no calculator installed, Command2 gives a message. Once programs are listed, only
    // calculatorName(2) is started, and no second message follows.
    void calcStartsFirstCalculatorFound() {
        screen().show();
        click(child<QPushButton>(screen(), "Command2"));
        QCOMPARE(program_->desktop.messageTexts(), QStringList{curve::noCalculatorMessage()});
        program_->desktop.installedPrograms = {paintName(2), calculatorName(4), calculatorName(2)};
        click(child<QPushButton>(screen(), "Command2"));
        QCOMPARE(program_->desktop.startedPrograms, QStringList{calculatorName(2)});
        QCOMPARE(program_->desktop.messages.size(), size_t{1});
    }

    // Command1 shows MAINFORM without hiding or closing this screen.
    void mainMenuLeavesScreenOpen() {
        screen().show();
        click(child<QPushButton>(screen(), "Command1"));
        QVERIFY(program_->screen("MAINFORM")->isVisible());
        QVERIFY(screen().isVisible());
    }

    // A double-click on the "RADIUS" frame opens the minimum-radius screen and
    // "Transition curve layout" the transition screen; this screen stays open.
    void linksToNeighbouringScreens() {
        screen().show();
        QWidget* frame = child<QWidget>(screen(), "Frame4");
        // Double-clicks inside Frame4, 4 px in from its right edge and 6 px down, which opens
        // frmMINRAD.
        QTest::mouseDClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 4, 6));
        settle();
        QWidget* minimumRadius = program_->navigation.find(QStringLiteral("frmMINRAD"));
        QVERIFY(minimumRadius && minimumRadius->isVisible());
        // CcmdTL opens frmTL. The speed screen stays visible and no message appears.
        click(button("CcmdTL"));
        settle();
        QWidget* transition = program_->navigation.find(QStringLiteral("frmTL"));
        QVERIFY(transition && transition->isVisible());
        QVERIFY(screen().isVisible());
        QVERIFY(program_->desktop.messages.empty());
    }

    void laterScreensButtonsAreVisibleButInert() {
        screen().show();
        // Command4 and Command5 are visible, and clicking them raises no message.
        for (const char* name : {"Command4", "Command5"}) {
            QVERIFY(button(name)->isVisible());
            click(child<QPushButton>(screen(), name));
        }
        QVERIFY(program_->desktop.messages.empty());
    }

    // Enter in Text3 runs the box check first. With "0" the check fails, so the calculation does
    // not run and no pause occurs.
    void enterPressesCalculateOnceAfterTheBoxCheck() {
        showActive();
        QLineEdit* radius = box("Text3");
        radius->setFocus(Qt::MouseFocusReason);
        settle();
        program_->desktop.messages.clear();
        radius->setText(QStringLiteral("0"));
        QTest::keyClick(radius, Qt::Key_Return);
        settle();
        QCOMPARE(messages(), QStringList{"Please input proper radius "});
        QVERIFY(program_->desktop.pauses.empty());
        // With "600", Enter calculates exactly once: one pause, no new message and Text16 "102",
        // as in the start-up row.
        radius->setText(QStringLiteral("600"));
        QTest::keyClick(radius, Qt::Key_Return);
        settle();
        QCOMPARE(messages().size(), 1);
        QCOMPARE(program_->desktop.pauses.size(), size_t{1});
        QCOMPARE(text("Text16"), QStringLiteral("102"));
    }

    // Clicking CALCULATE takes the focus from Text3 and fires its check on "-5". That check's
    // message stops the calculation and returns the focus to Text3, and Text16 keeps its single
    // space.
    void clickWhoseFocusChangeRaisedACheckDoesNotCalculate() {
        showActive();
        box("Text3")->setFocus(Qt::MouseFocusReason);
        settle();
        program_->desktop.messages.clear();
        box("Text3")->setText(QStringLiteral("-5"));
        click(child<QPushButton>(screen(), "cmdCALCULATE"));
        settle();
        QCOMPARE(messages(), QStringList{"Please input proper radius "});
        QVERIFY(program_->desktop.pauses.empty()); // no notice, no calculation
        QCOMPARE(QApplication::focusWidget(), box("Text3"));
        QCOMPARE(text("Text16"), QStringLiteral(" "));
    }

    // Tab goes from Text3 straight to cmdCALCULATE, since no output or constant box is a tab stop
    // while read-only. Under OTHERS the constants become editable and gain TabFocus.
    void tabGoesFromTheInputsToCalculate() {
        showActive();
        box("Text3")->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClick(box("Text3"), Qt::Key_Tab);
        settle();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button("cmdCALCULATE")));
        // Read-only boxes are no tab stops; the constants are while typed in.
        for (const char* name : kOutputs)
            QVERIFY2(!(box(name)->focusPolicy() & Qt::TabFocus), name);
        for (const char* name : kConstants)
            QVERIFY2(!(box(name)->focusPolicy() & Qt::TabFocus), name);
        clickIndicator(button("optOTHERS"));
        for (const char* name : kConstants)
            QVERIFY2(box(name)->focusPolicy() & Qt::TabFocus, name);
    }

    // Clicks the caption text rather than the indicator, at indicator.right() + 6 + half the text
    // width. With an indicator ending at x 12 and a caption 80 px wide, that is 12 + 6 + 40 = 58.
    void clickOnAnOptionCaptionSelectsIt() {
        showActive();
        for (const char* name : {"Option2", "Option6", "optMG"}) {
            QAbstractButton* option = button(name);
            QStyleOptionButton style;
            style.initFrom(option);
            const QRect indicator =
                option->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &style, option);
            const int textWidth = option->fontMetrics().horizontalAdvance(option->text());
            QTest::mouseClick(option, Qt::LeftButton, {},
                              QPoint(indicator.right() + 6 + textWidth / 2, option->height() / 2));
            QVERIFY2(option->isChecked(), name);
        }
    }
};

// The moc include that follows supplies the meta-object code for this Q_OBJECT class, since the
// class is declared in a .cpp file.
CURVE_SCREEN_TEST_MAIN(SpeedScreen)
#include "frmMPS_screen_test.moc"
