// The vertical-curve screen driven through its controls: the worked examples
// typed into the boxes and read off the labels and the list, the events that
// keep the length current and empty the list, the radius rule, the sketches,
// and the report file compared with the golden files.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <unistd.h>

#include "calculators/vertical_curve/frmVERTCU.h"
#include "platform/plot_view.h"
#include "platform/tests/screen_test_support.h"
#include "standards/Form1.h"

using namespace curve::testing;

namespace {

// The headline expected for every calculation failure; the box and the rule appear only in the
// message's detail line.
const QString kNotPossible = QStringLiteral("SOLUTION NOT POSSIBLE");

} // namespace

// Each slot gets a newly opened screen with the default boxes listed in openingState, and the
// screen is closed afterwards. The tests queue answers and read messages, prompts, the clipboard
// and started programs through program->desktop instead of real dialogs.
class VerticalCurveScreenTest : public QObject, ReportScreenFixture<frmVERTCU> {
    Q_OBJECT

    // Sets a box without a keystroke, as a paste from the box's menu does.
    void paste(const char* name, const QString& text) { box(name)->setText(text); }

private slots:
    // Waits until the screen is exposed so that focus, visibility and childAt checks see a window
    // that is really shown.
    void init() {
        open();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
    }
    void cleanup() { close(); }

    // The registry must return this very screen under its name, which other screens use to reach
    // it.
    void reachedByName() { QCOMPARE(program->screen("frmVERTCU"), static_cast<QWidget*>(screen)); }

    // Checks every caption, box, radio button and route in the default state. Label13's "60." is
    // consistent with 4000 × (1/100 + 1/200) = 60 for the default boxes. Only the summit sketch is
    // visible at first.
    void openingState() {
        QCOMPARE(screen->windowTitle(), QStringLiteral("VERTICAL CURVE BETWEEN TWO GRADIENT"));
        const std::pair<const char*, const char*> captions[] = {
            {"Label1", "INPUTS"},
            {"Label2", "RISING GRADIENT OF                    1  IN"},
            {"Label3", "FALLING GRADIENT OF                  1 IN"},
            {"Label9_0", "CHAINAGE AT A POINT OF INTERSECTION"},
            {"Label9_1", "RL OF POINT OF INTERSECTION"},
            {"Label4", "IS A VERICAL CURVE REQUIRED TO BE PROVIDED ?"},
            {"Label7", "OPTIONS"},
            {"Label8", "ROUTE"},
            {"Label5", "MINIMUM RADIUS"},
            {"Label15", "CHAIN INTERVAL"},
            {"Label14", "METER"},
            {"Label10", "LENGTH OF CURVE"},
            {"Label13", "60."},
            {"Label16", "S.NO"},
            {"Label17", "CHAINAGE"},
            {"Label18", "Length From Start"},
            {"Label27", "R.L"},
            {"Label20_0", "100"},
            {"Label22_0", "200"},
            {"Label23_0", "1000"},
            {"Label24_0", "100"},
            {"Label20_1", "100"},
            {"Label22_1", "200"},
            {"Label23_1", "1000"},
            {"Label24_1", "100"},
        };
        for (const auto& [name, text] : captions)
            QCOMPARE(label(name), QString::fromLatin1(text));
        for (const char* name : {"Label6_0", "Label6_1", "Label6_2"})
            QCOMPARE(label(name), QStringLiteral("METER"));
        const std::pair<const char*, const char*> buttons[] = {
            {"Command1", "???..."},
            {"cmdRUN", "RUN"},
            {"Command5", "SAVE"},
            {"Command6", "OPEN / PRINT"},
            {"Command3", "HELP"},
            {"Command4", "HOW TO USE"},
            {"Command7", "CALCULATOR"},
            {"Command2", "MAIN MENU"},
            {"Option1", "RISING GRADIENT------->FALLING GRADIENT"},
            {"Option2", "FALLING GRADIENT------->RISING GRADIENT"},
            {"optBG", "BG"},
            {"optMG", "MG"},
            {"optOTHERS", "OTHERS"}};
        for (const auto& [name, text] : buttons)
            QCOMPARE(c<QAbstractButton>(name)->text(), QString::fromLatin1(text));
        QCOMPARE(c<QGroupBox>("Frame1")->title(), QStringLiteral("GAUGE"));
        QCOMPARE(c<QGroupBox>("Frame2")->title(), QStringLiteral("NATURE GRADIENT"));
        QCOMPARE(c<QGroupBox>("Frame3_0")->title(),
                 QStringLiteral("RISING GRADIENT------->FALLING GRADIENT"));
        QCOMPARE(c<QGroupBox>("Frame3_1")->title(),
                 QStringLiteral("FALLING GRADIENT------->RISING GRADIENT"));
        QVERIFY(c<QGroupBox>("Frame3_0")->isVisible());
        QVERIFY(!c<QGroupBox>("Frame3_1")->isVisible());
        QVERIFY(c<QRadioButton>("Option1")->isChecked());
        QVERIFY(c<QRadioButton>("optBG")->isChecked());

        const std::pair<const char*, const char*> boxes[] = {
            {"Text1", "100"}, {"Text2", "200"},   {"Text3", "1000"},
            {"Text4", "100"}, {"Text15", "4000"}, {"txtCHORD", "20"}};
        for (const auto& [name, text] : boxes)
            QCOMPARE(box(name)->text(), QString::fromLatin1(text));
        auto* combo = c<QComboBox>("Combo1");
        QCOMPARE(combo->currentText(), QStringLiteral("A"));
        QStringList routes;
        for (int i = 0; i < combo->count(); ++i)
            routes << combo->itemText(i);
        // The route list for BG, with A as the route already chosen.
        QCOMPARE(routes,
                 (QStringList{"PRESTINA/ALTAVERO", "A", "B", "C", "D", "D_Spl", "E", "E_SpL"}));
        QCOMPARE(list()->count(), 0);
        // No table has been run yet, so the plot holds nothing.
        QVERIFY(!screen->plot()->plot());
        QVERIFY(messages().isEmpty());
        // Fits a 1024 x 768 screen as it is, without scroll bars.
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("frmVERTCU_scroll")));
        // Logs the layout size for information only; it asserts nothing.
        qInfo("layout %dx%d", screen->minimumSizeHint().width(),
              screen->minimumSizeHint().height());
    }

    // Rows are compared after splitting on spaces, so only their figures count; firstLine fixes
    // the exact column spacing. Summit: 60 m centred on 1000 starts at 970, with RL 100 − 30/100 =
    // 99.7; the sag rises to 100.3 instead. The third row gives 4000 × (1/200 + 1/200) = 40 m,
    // starting at 2000 − 20 = 1980, which lies on a 10 m station, with RL 156 + 20/200 = 156.1.
    void workedExamples_data() {
        QTest::addColumn<bool>("sag");
        QTest::addColumn<QStringList>("boxes"); // Text1, Text2, Text3, Text4, Text15, txtCHORD
        QTest::addColumn<QString>("length");
        QTest::addColumn<QStringList>("rows"); // chainage length RL, as the list shows them
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("initial summit")
            << false << QStringList{"100", "200", "1000", "100", "4000", "20"} << "60."
            << QStringList{"970.0 0.000 99.700", "980.0 10.000 99.788", "1000.0 30.000 99.888",
                           "1020.0 50.000 99.887", "1030.0 59.999 99.850"}
            << "     1              970.0            0.000              99.700";
        QTest::newRow("initial sag")
            << true << QStringList{"100", "200", "1000", "100", "4000", "20"} << "60."
            << QStringList{"970.0 0.000 100.300", "980.0 10.000 100.212", "1000.0 30.000 100.112",
                           "1020.0 50.000 100.113", "1030.0 59.999 100.150"}
            << "     1              970.0            0.000              100.300";
        // The gap after a four-digit chainage is two spaces narrower than after "970.0", so the
        // columns still line up.
        QTest::newRow("sag starting on a chain station")
            << true << QStringList{"200", "200", "2000", "156", "4000", "10"} << "40."
            << QStringList{"1980.0 0.000 156.100", "1990.0 10.000 156.062", "2000.0 20.000 156.050",
                           "2010.0 30.000 156.063", "2020.0 40.000 156.100"}
            << "     1              1980.0          0.000              156.100";
    }
    void workedExamples() {
        QFETCH(bool, sag);
        QFETCH(QStringList, boxes);
        QFETCH(QString, length);
        QFETCH(QStringList, rows);
        QFETCH(QString, firstLine);
        if (sag)
            clickIndicator(c<QRadioButton>("Option2"));
        const char* names[] = {"Text1", "Text2", "Text3", "Text4", "Text15", "txtCHORD"};
        for (int i = 0; i < 6; ++i)
            typeOver(box(names[i]), boxes[i]);
        // The length must already show after typing, before RUN.
        QCOMPARE(label("Label13"), length);
        press("cmdRUN");
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join('|')));
        const QStringList lines = listLines(list());
        QCOMPARE(lines.size(), rows.size());
        QCOMPARE(lines.first(), firstLine);
        // Each line begins with its 1-based serial number, then chainage, distance from start and
        // RL.
        for (int i = 0; i < rows.size(); ++i) {
            QStringList fields = lines[i].split(' ', Qt::SkipEmptyParts);
            QCOMPARE(fields.takeFirst(), QString::number(i + 1));
            QCOMPARE(fields.join(' '), rows[i]);
        }
        // The plot shows the table just listed.
        QVERIFY(screen->plot()->plot());
        // The plot's second label, "C", stands at the intersection chainage typed into Text3.
        QCOMPARE(screen->plot()->plot()->labels.at(1).text, std::string("C"));
        QCOMPARE(screen->plot()->plot()->labels.at(1).at.x, boxes[2].toDouble());
    }

    // The difference in mm per metre is 1000/n1 + 1000/n2: 100 and 200 give 10 + 5 = 15; 500 and
    // 500 give exactly 4; 1000 and 1000 give 2. The caption of Command1 becomes YES or NO to
    // match.
    void gradientCheck_data() {
        QTest::addColumn<QString>("n1");
        QTest::addColumn<QString>("n2");
        QTest::addColumn<QString>("verdict");
        QTest::addColumn<QString>("caption");
        const QString provided = QStringLiteral("VERTICAL CURVE HAS TO BE PROVIDED BECAUSE "
                                                "ALGEBRAIC DIFFERENCE BETWEEN THE GRADES IS ");
        QTest::newRow("15 mm/m") << "100"
                                 << "200" << provided + "MORE THAN 4mm/Meter"
                                 << "YES";
        QTest::newRow("exactly 4 mm/m") << "500"
                                        << "500" << provided + "EQUEL TO 4mm/Meter"
                                        << "YES";
        QTest::newRow("2 mm/m") << "1000"
                                << "1000"
                                << "THERE IS NO NEED TO PROVIDE VERTICAL CURVE BECAUSE ALGEBRAIC "
                                   "DIFFERENCE BETWEEN THE GRADES IS LESS THAN 4mm/Meter"
                                << "NO";
    }
    void gradientCheck() {
        QFETCH(QString, n1);
        QFETCH(QString, n2);
        QFETCH(QString, verdict);
        QFETCH(QString, caption);
        typeOver(box("Text1"), n1);
        typeOver(box("Text2"), n2);
        // RUN comes first so that the check can be seen emptying the list and the plot.
        press("cmdRUN");
        QVERIFY(list()->count() > 0);
        press("Command1");
        QCOMPARE(label("Label4"), verdict);
        QCOMPARE(c<QPushButton>("Command1")->text(), caption);
        QCOMPARE(list()->count(), 0); // the check empties the list
        QVERIFY(!screen->plot()->plot());
    }

    // Not a number or 0: the message, and the verdict stays as it was.
    void gradientCheckFailure() {
        // The default boxes give YES. Pasting 0 into Text2 then leaves a division by zero for the
        // second check.
        press("Command1");
        paste("Text2", QStringLiteral("0")); // puts the question back, not the caption
        const QString verdict = label("Label4");
        // Earlier messages are cleared so that only the failing check's message is compared.
        program->desktop.messages.clear();
        press("Command1");
        QCOMPARE(messages(), QStringList{kNotPossible});
        QCOMPARE(label("Label4"), verdict);
        // The failed check changes neither the label nor the caption it found.
        QCOMPARE(c<QPushButton>("Command1")->text(), QStringLiteral("YES"));
    }

    // Typing puts the question back at the first keystroke; a paste into
    // Text2 (no keystroke) puts back only the label.
    void keystrokesAndPastesResetTheVerdict() {
        const QString question = QStringLiteral("IS A VERICAL CURVE REQUIRED TO BE PROVIDED ?");
        press("Command1");
        paste("Text2", QStringLiteral("300"));
        QCOMPARE(label("Label4"), question);
        QCOMPARE(c<QPushButton>("Command1")->text(), QStringLiteral("YES"));
        // End only moves the cursor and leaves the text alone, yet this key press alone puts the
        // caption back.
        QTest::keyClick(box("Text2"), Qt::Key_End);
        QCOMPARE(c<QPushButton>("Command1")->text(), QStringLiteral("???..."));

        press("Command1");
        QTest::keyClick(box("Text1"), Qt::Key_Home);
        QCOMPARE(label("Label4"), question);
        QCOMPARE(c<QPushButton>("Command1")->text(), QStringLiteral("???..."));
        // Unlike a paste into Text2, a paste into Text1 also puts the caption back.
        press("Command1");
        paste("Text1", QStringLiteral("150"));
        QCOMPARE(c<QPushButton>("Command1")->text(), QStringLiteral("???..."));
    }

    // Every input change empties the list and the plot: a table on screen
    // always belongs to the boxes shown.
    void changesEmptyTheTable_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("Text1") << 0;
        QTest::newRow("Text2") << 1;
        QTest::newRow("Text3") << 2;
        QTest::newRow("Text4") << 3;
        QTest::newRow("Text15") << 4;
        QTest::newRow("txtCHORD") << 5;
        QTest::newRow("route typed") << 6;
        QTest::newRow("sag") << 7;
        QTest::newRow("MG") << 8;
        QTest::newRow("OTHERS") << 9;
        QTest::newRow("MAIN MENU") << 10;
    }
    // RUN on the default boxes gives five rows. Each change must then leave the list and the plot
    // empty.
    void changesEmptyTheTable() {
        QFETCH(int, change);
        press("cmdRUN");
        QCOMPARE(list()->count(), 5);
        const char* boxes[] = {"Text1", "Text2", "Text3", "Text4", "Text15", "txtCHORD"};
        if (change < 6) {
            // Appending "0" always changes the value, and pasting avoids the keystroke path, so
            // the change event alone must empty the table.
            paste(boxes[change], box(boxes[change])->text() + QStringLiteral("0"));
        } else if (change == 6) {
            // Typing into the combo's edit field counts as a route change, even though "x" added
            // to "A" is no known route.
            QTest::keyClicks(c<QComboBox>("Combo1"), QStringLiteral("x"));
        } else if (change == 7) {
            clickIndicator(c<QRadioButton>("Option2"));
        } else if (change == 8) {
            clickIndicator(c<QRadioButton>("optMG"));
        } else if (change == 9) {
            clickIndicator(c<QRadioButton>("optOTHERS"));
        } else {
            // MAIN MENU empties the list as well; otherButtons shows that the screen stays open.
            press("Command2");
        }
        QCOMPARE(list()->count(), 0);
        QVERIFY(!screen->plot()->plot());
    }

    // The sketch labels follow the boxes; the sag sketch covers the summit's.
    void sketches() {
        // Text1 is typed while Text3 and Text4 are pasted, so both ways must update the labels in
        // both sketches.
        typeOver(box("Text1"), QStringLiteral("250"));
        paste("Text3", QStringLiteral("1500"));
        paste("Text4", QStringLiteral("87.5"));
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(screen->Label20[i]->text(), QStringLiteral("250"));
            QCOMPARE(screen->Label23[i]->text(), QStringLiteral("1500"));
            QCOMPARE(screen->Label24[i]->text(), QStringLiteral("87.5"));
        }
        // Choosing the sag swaps the captions of Label2 and Label3 and shows the sag sketch.
        clickIndicator(c<QRadioButton>("Option2"));
        QVERIFY(screen->Frame3[1]->isVisible());
        QCOMPARE(label("Label2"), QStringLiteral(" FALLING GRADIENT OF                    1  IN"));
        QCOMPARE(label("Label3"), QStringLiteral(" RISING GRADIENT OF                      1  IN"));
        // The sag sketch is drawn over the summit sketch.
        QWidget* atCentre =
            screen->childAt(screen->Frame3[1]->mapTo(screen, screen->Frame3[1]->rect().center()));
        // childAt at the sag frame's centre must find the frame or one of its children, which
        // proves that it lies on top.
        QVERIFY(atCentre == screen->Frame3[1] || screen->Frame3[1]->isAncestorOf(atCentre));

        clickIndicator(c<QRadioButton>("Option1"));
        QVERIFY(!screen->Frame3[1]->isVisible());
        QVERIFY(screen->Frame3[0]->isVisible());
        QCOMPARE(label("Label2"), QStringLiteral(" RISING GRADIENT OF                      1  IN"));
        QCOMPARE(label("Label3"), QStringLiteral(" FALLING GRADIENT OF                    1  IN"));
    }

    // The radius rule on route changes, typed or picked, per gauge.
    void radiusRule() {
        // With BG, route B sets the radius to 3000, and the length follows: 3000 × 0.015 = 45.
        auto* combo = c<QComboBox>("Combo1");
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QStringLiteral("B"));
        QCOMPARE(box("Text15")->text(), QStringLiteral("3000"));
        QCOMPARE(label("Label13"), QStringLiteral("45."));

        // MG swaps in a route list of three entries, starting with Q at radius 2500; A typed under
        // MG gives 4000.
        clickIndicator(c<QRadioButton>("optMG"));
        QCOMPARE(combo->currentText(), QStringLiteral("Q"));
        QCOMPARE(box("Text15")->text(), QStringLiteral("2500"));
        QCOMPARE(combo->count(), 3);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, QStringLiteral("A"));
        QCOMPARE(box("Text15")->text(), QStringLiteral("4000"));

        // OTHERS empties the route list and keeps the radius. Routes typed in still apply: B gives
        // 3000. The X that follows makes the text "BX", which matches no route, so the radius
        // stays.
        clickIndicator(c<QRadioButton>("optOTHERS"));
        QCOMPARE(combo->count(), 0);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(box("Text15")->text(), QStringLiteral("4000"));
        QTest::keyClicks(combo, QStringLiteral("B"));
        QCOMPARE(box("Text15")->text(), QStringLiteral("3000"));
        QTest::keyClicks(combo, QStringLiteral("X"));
        QCOMPARE(box("Text15")->text(), QStringLiteral("3000"));

        // A radius edited in the standards editor counts from the next route change.
        clickIndicator(c<QRadioButton>("optBG"));
        // A radius edited in Form1's Text14 does not change Text15 at once. Moving off route A and
        // back re-reads it, and A then gives 5000.
        auto* standards = static_cast<Form1*>(program->screen("Form1"));
        standards->Text14->setText(QStringLiteral("5000"));
        QCOMPARE(box("Text15")->text(), QStringLiteral("4000"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("B")));
        combo->setCurrentIndex(combo->findText(QStringLiteral("A")));
        QCOMPARE(box("Text15")->text(), QStringLiteral("5000"));
        QVERIFY(messages().isEmpty());
    }

    // While a box is typed the length follows it and shows empty while it
    // cannot be worked out, without a message that would take the keys; the
    // message comes when the box is left, names the box, and the focus goes
    // back to it.  A box that is fine says nothing when another one is at fault.
    void lengthWhileTyping_data() {
        // Each detail names the box by its caption and states the rule broken; "2e" is an exponent
        // left unfinished.
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("detail");
        QTest::newRow("second gradient emptied")
            << "Text2"
            << ""
            << "FALLING GRADIENT OF 1 IN is empty; it needs a number.";
        QTest::newRow("first gradient 0")
            << "Text1"
            << "0"
            << "RISING GRADIENT OF 1 IN is 0; a gradient of 1 in 0 does not exist.";
        QTest::newRow("radius emptied") << "Text15"
                                        << ""
                                        << "MINIMUM RADIUS (m) is empty; it needs a number.";
        QTest::newRow("radius half typed") << "Text15"
                                           << "2e"
                                           << "MINIMUM RADIUS (m) \"2e\" is not a number.";
    }
    // Any figure is cleared one backspace at a time, checking after each key that no message
    // appears while the length cannot be worked out. Typing it back restores "60." and keeps the
    // focus in the box. The bad text is then typed over, and leaving the box must give the message
    // and pull the focus back.
    void lengthWhileTyping() {
        QFETCH(QString, boxName);
        QFETCH(QString, bad);
        QFETCH(QString, detail);
        QLineEdit* typed = box(qPrintable(boxName));
        const QString good = typed->text();
        // Backspacing over the figure and typing it again.
        typed->setFocus();
        typed->end(false);
        for (qsizetype i = 0; i < good.size(); ++i) {
            QTest::keyClick(typed, Qt::Key_Backspace);
            settle();
        }
        QCOMPARE(label("Label13"), QString());
        QTest::keyClicks(typed, good);
        settle();
        QCOMPARE(label("Label13"), QStringLiteral("60."));
        QVERIFY(messages().isEmpty());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typed));

        typeOver(box(qPrintable(boxName)), bad);
        settle();
        QCOMPARE(label("Label13"), QString());
        QVERIFY(messages().isEmpty());
        // Another box that is fine is left without a word.
        QLineEdit* other = box(boxName == "Text1" ? "Text2" : "Text1");
        // The step that leaves for the other box is skipped for Text15; the move to Text4 at the
        // end is made for every case.
        if (boxName != "Text15") {
            other->setFocus();
            settle();
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typed));
            QCOMPARE(messages(), QStringList{kNotPossible});
            QCOMPARE(program->desktop.messageDetails(), QStringList{detail});
            // Leaving a second time brings the message again; those messages are cleared without
            // being checked.
            program->desktop.messages.clear();
            other->setFocus();
            settle();
            program->desktop.messages.clear();
        }
        // Even a box far from the bad one is refused, with one message naming the bad box.
        box("Text4")->setFocus();
        settle();
        QCOMPARE(messages(), QStringList{kNotPossible});
        QCOMPARE(program->desktop.messageDetails(), QStringList{detail});
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(typed));
    }

    // RUN and SAVE name the box and the rule in the message's detail line.
    void runFailures_data() {
        // Only the tail of the size message is given because the station count in it depends on
        // the curve's length; runFailures matches CHAIN INTERVAL details by containment and all
        // others exactly.
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("detail");
        QTest::newRow("chain 0") << "txtCHORD"
                                 << "0"
                                 << "CHAIN INTERVAL 0 m: it must be more than 0 m.";
        QTest::newRow("chain not a number") << "txtCHORD"
                                            << "20 m"
                                            << "CHAIN INTERVAL (m) \"20 m\" is not a number.";
        QTest::newRow("RL empty") << "Text4"
                                  << ""
                                  << "RL OF POINT OF INTERSECTION (m) is empty; it needs a number.";
        QTest::newRow("radius 0")
            << "Text15"
            << "0"
            << "MINIMUM RADIUS (m) is 0; the levels need a radius other than 0.";
        QTest::newRow("more than 32767 stations") << "txtCHORD"
                                                  << "0.001"
                                                  << " stations; the table holds at most 32,767.";
    }
    // The bad text is pasted, so only RUN and SAVE raise the message. A failed RUN must leave no
    // table and no plot behind.
    void runFailures() {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QString, detail);
        paste(qPrintable(boxName), text);
        program->desktop.messages.clear();
        press("cmdRUN");
        QCOMPARE(messages(), QStringList{kNotPossible});
        const QString shown = program->desktop.messageDetails().value(0);
        QVERIFY2(shown.startsWith(QStringLiteral("CHAIN INTERVAL")) ? shown.contains(detail)
                                                                    : shown == detail,
                 qPrintable(shown));
        QCOMPARE(list()->count(), 0);
        QVERIFY(!screen->plot()->plot());
        // SAVE fails the same way, before the name is asked and without a file.
        program->desktop.messages.clear();
        press("Command5");
        QCOMPARE(messages(), QStringList{kNotPossible});
        // No prompt was shown and no OUTPUT file exists, so SAVE checked the inputs before asking
        // for the name.
        QVERIFY(program->desktop.inputPrompts.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("OUTPUT")));
    }

    // Each report is compared byte for byte with its golden file. A null name leaves the curve
    // name prompt cancelled. One case has blanks around the radius and another has quotes in the
    // name.
    void reports_data() {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<bool>("sag");
        QTest::addColumn<QStringList>(
            "boxes");                       // Text1, Text2, Text3, Text4, Text15, txtCHORD, route
        QTest::addColumn<QVariant>("name"); // null: the prompt is cancelled
        QTest::newRow("summit") << "vc_initial_summit.txt" << false
                                << QStringList{"100", "200", "1000", "100", "4000", "20", "A"}
                                << QVariant(QStringLiteral("DOWN MAIN KM 12"));
        QTest::newRow("sag, radius with blanks, cancelled")
            << "vc_initial_sag_cancelled.txt" << true
            << QStringList{"100", "200", "1000", "100", " 4000 ", "20", "A"} << QVariant();
        QTest::newRow("sag on a station, quotes in the name")
            << "vc_sag_on_station.txt" << true
            << QStringList{"200", "200", "2000", "156", "4000", "10", "B"}
            << QVariant(QStringLiteral("\"Y\" curve, up loop"));
    }
    void reports() {
        QFETCH(QString, golden);
        QFETCH(bool, sag);
        QFETCH(QStringList, boxes);
        QFETCH(QVariant, name);
        if (sag)
            clickIndicator(c<QRadioButton>("Option2"));
        // The route is set before the boxes because a route change resets Text15 by the radius
        // rule, which would overwrite a radius pasted earlier.
        c<QComboBox>("Combo1")->setEditText(boxes[6]);
        const char* names[] = {"Text1", "Text2", "Text3", "Text4", "Text15", "txtCHORD"};
        for (int i = 0; i < 6; ++i)
            paste(names[i], boxes[i]);
        press("cmdRUN");
        const QStringList shown = listLines(list());
        // The answer is queued before SAVE so that the single prompt is answered without a dialog.
        program->desktop.inputAnswers.push_back(
            name.isNull() ? std::nullopt : std::optional<QString>(name.toString()));
        press("Command5");
        // SAVE says where the report went, in full.
        QCOMPARE(messages(), QStringList{QStringLiteral("The report was written to \"%1\".")
                                             .arg(QDir::current().absoluteFilePath("OUTPUT"))});
        QCOMPARE(program->desktop.inputPrompts, QStringList{"PLEASE ENTER THE CURVE NAME"});
        const QByteArray expected = fileBytes(QStringLiteral(TEST_DATA_DIR "/") + golden);
        QVERIFY(!expected.isEmpty());
        // OUTPUT is written into the working folder, under that fixed name.
        QCOMPARE(fileBytes(QStringLiteral("OUTPUT")), expected);
        // SAVE leaves the screen as it was.
        QCOMPARE(listLines(list()), shown);
        QVERIFY(screen->plot()->plot());
    }

    // A folder that cannot be written: the message names the file and the
    // reason, and the report written before is still there.
    void reportInReadOnlyFolder() {
        // An older OUTPUT is put in place first so that the test can prove a failed SAVE leaves it
        // untouched.
        QFile old(QStringLiteral("OUTPUT"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older report");
        old.close();
        // Some file systems let root write in any folder; there the test cannot fail the write and
        // is skipped.
        if (!makeUnwritable(work->path()))
            QSKIP("this file system lets root write into any folder");
        program->desktop.inputAnswers.push_back(QStringLiteral("X"));
        press("Command5");
        const QString file = QDir(work->path()).absoluteFilePath(QStringLiteral("OUTPUT"));
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().first().contains(file), qPrintable(messages().first()));
        // "ermi" matches both "Permission" and "permission", since the wording of the system's
        // reason varies.
        QVERIFY2(messages().first().contains(QStringLiteral("ermi")) ||
                     messages().first().contains(QStringLiteral("not permitted")),
                 qPrintable(messages().first()));
        QCOMPARE(fileBytes(QStringLiteral("OUTPUT")), QByteArray("older report"));
    }

    // A failure at the rename (a folder where the file should be), as root too.
    void reportBlockedByAFolder() {
        // A folder named OUTPUT, with something inside it, stands where the report would go, so
        // the write fails even when running as root.
        QVERIFY(QDir().mkpath(QStringLiteral("OUTPUT/kept")));
        program->desktop.inputAnswers.push_back(QStringLiteral("X"));
        press("Command5");
        QCOMPARE(messages().size(), 1);
        QVERIFY(
            messages().first().startsWith(QStringLiteral("The report could not be written to ") +
                                          QDir::current().absoluteFilePath("OUTPUT")));
        QVERIFY(QDir(QStringLiteral("OUTPUT/kept")).exists());
        // After the failure the folder and its contents are intact and no file, hidden or not, is
        // left in the working folder.
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void otherButtons() {
        press("cmdRUN");
        press("Command2"); // MAIN MENU: the list emptied, this screen stays
        QVERIFY(program->screen("MAINFORM")->isVisible());
        QVERIFY(screen->isVisible());
        // CALCULATOR starts the program if it is installed; when it is not, one message is shown
        // instead.
        program->desktop.installedPrograms = QStringList{calculatorName(4)};
        press("Command7");
        QCOMPARE(program->desktop.startedPrograms, QStringList{calculatorName(4)});
        program->desktop.installedPrograms.clear();
        press("Command7");
        QCOMPARE(messages().size(), 1);
        // HOW TO USE opens the first tutorial page beside this screen.
        press("Command4");
        QWidget* tutorial = program->navigation.find(QStringLiteral("FRMV0"));
        QVERIFY(tutorial && tutorial->isVisible());
        // HELP and OPEN / PRINT show the help viewer and the report window.
        press("Command3");
        QWidget* help = program->navigation.find(QStringLiteral("frmHELP"));
        QVERIFY(help && help->isVisible());
        press("Command6");
        QWidget* reports = program->navigation.find(QStringLiteral("frmMain"));
        QVERIFY(reports && reports->isVisible());
        QVERIFY(screen->isVisible());
    }

    // The RL table copies whole with its headings (Ctrl+C or "Copy table") as
    // tab-separated text and HTML; nothing is copied from an empty table.
    void copyTable() {
        // With an empty list, Ctrl+C leaves the clipboard empty.
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(program->desktop.clipboard, QString());
        press("cmdRUN");
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        // The plain-text copy uses CRLF line breaks, tabs between fields and a heading line with
        // units.
        const QStringList lines = program->desktop.clipboard.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0),
                 QStringLiteral("S.NO\tCHAINAGE (m)\tLENGTH FROM START (m)\tR.L (m)"));
        // The text splits into one piece per list row plus two more.
        QCOMPARE(lines.size(), list()->count() + 2);
        const QStringList first = lines.value(1).split(QLatin1Char('\t'));
        QCOMPARE(first.size(), 4);
        // The first row's tab-separated fields, joined by single spaces, equal the list line with
        // its runs of spaces collapsed.
        QVERIFY2(list()->item(0)->text().simplified() == first.join(QLatin1Char(' ')),
                 qPrintable(lines.value(1)));
        QVERIFY(program->desktop.clipboardHtml.contains(QStringLiteral("<th>R.L (m)</th>")));
        QCOMPARE(list()->actions().value(0)->text(), QStringLiteral("Copy table"));
        QCOMPARE(unitBeside(c<QLabel>("Label13")), QStringLiteral("METER"));
    }

    // The plot's context menu copies it as an image, saves it as PNG or SVG
    // (written whole, a failure named) and prints it.
    void plotContextMenu() {
        // Before RUN all four actions are off because there is nothing to plot; without Qt SVG the
        // test stops at this point.
        curve::PlotView* plot = screen->plot();
        QStringList texts;
        for (QAction* action : plot->actions())
            texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
#ifdef CURVE_HAVE_SVG
        QCOMPARE(texts, QStringList({"Copy image (off)", "Save as PNG... (off)",
                                     "Save as SVG... (off)", "Print... (off)"}));
#else
        QSKIP("built without Qt SVG");
#endif
        press("cmdRUN");
        const QList<QAction*> actions = plot->actions();
        QVERIFY(actions.value(0)->isEnabled());
        actions.value(0)->trigger();
        // Copied images are twice the widget's size, as are saved PNGs.
        QCOMPARE(program->desktop.clipboardImage.size(), plot->size() * 2);

        // The answer has no extension, so ".png" is added, as both the file written and the name
        // recorded by the dialog show.
        program->desktop.fileAnswers.push_back(QDir::current().filePath(QStringLiteral("levels")));
        actions.value(1)->trigger();
        QImage png(QStringLiteral("levels.png"));
        QCOMPARE(png.size(), plot->size() * 2);
        QVERIFY(program->desktop.fileDialogs.last().contains(QStringLiteral("levels.png")));

        program->desktop.fileAnswers.push_back(
            QDir::current().filePath(QStringLiteral("levels.svg")));
        actions.value(2)->trigger();
        QFile svg(QStringLiteral("levels.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        const QByteArray drawing = svg.readAll();
        QVERIFY(drawing.contains("<svg"));
        QVERIFY(drawing.contains("CHAINAGE") || drawing.contains("<text"));

        // A folder named blocked.png makes the PNG save fail; the message must name the file, and
        // the folder's contents must survive.
        QVERIFY(QDir().mkpath(QStringLiteral("blocked.png/inside")));
        program->desktop.fileAnswers.push_back(
            QDir::current().filePath(QStringLiteral("blocked.png")));
        actions.value(1)->trigger();
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().value(0).contains(QStringLiteral("blocked.png")),
                 qPrintable(messages().value(0)));
        QVERIFY(QFileInfo(QStringLiteral("blocked.png/inside")).isDir());

        // The print dialog is accepted, so exactly one screen is printed.
        program->desktop.printDialogAnswers.push_back(true);
        actions.value(3)->trigger();
        QCOMPARE(program->desktop.printedScreens.size(), size_t{1});
    }

    // Enter in a box runs the table, as RUN does.
    void enterRuns() {
        box("txtCHORD")->setFocus();
        QTest::keyClick(box("txtCHORD"), Qt::Key_Return);
        QCOMPARE(list()->count(), 5);
    }

    // The largest table fills the list in one go.
    void largestTable() {
        // The inputs give the largest table the list holds, 32767 rows, and the time taken is
        // logged without being asserted.
        paste("Text1", QStringLiteral("100"));
        paste("Text2", QStringLiteral("100"));
        paste("Text3", QStringLiteral("50000.3"));
        paste("Text15", QStringLiteral("1638290"));
        paste("txtCHORD", QStringLiteral("1"));
        QElapsedTimer timer;
        timer.start();
        press("cmdRUN");
        qInfo("32767 stations listed in %lld ms", static_cast<long long>(timer.elapsed()));
        // The last row is numbered 32767, with that number padded to the same width as the serial
        // numbers in the other rows.
        QCOMPARE(list()->count(), 32767);
        QVERIFY(list()->item(32766)->text().startsWith(QStringLiteral("     32767")));
        QVERIFY(screen->plot()->plot());
    }
};

CURVE_SCREEN_TEST_MAIN(VerticalCurveScreenTest)
#include "frmVERTCU_screen_test.moc"
