// The minimum-radius screen driven by its control names: start-up, gauge and
// route wiring, CALCULATE from the keyboard and the mouse, failures, "BACK".
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "calculators/min_radius/frmMINRAD.h"
#include "platform/screen_kit.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;

namespace {

// Dynamic gauge, max cant, Cd max, Cex max, then the desirable and limiting rates and gradients,
// matching TrackLimitTexts in order.
const char* const kConstants[] = {"Text5",  "Text6",  "Text7",  "Text8",  "Text9",
                                  "Text10", "Text11", "Text12", "Text13", "Text14"};
// In the order the worked examples give them: R, Ca, L des, L min, Cd max.
const char* const kResults[] = {"Text3", "Text17", "Text18", "Text19", "Text20"};

// The constants each gauge fills in with no route picked; the tests compare them box by box.
const QStringList kBroadGauge = {"1750", "165", "75", "75", "35", "35", "720", "55", "55", "360"};
const QStringList kMetreGauge = {"1058", "90", "50", "65", "35", "35", "720", "35", "35", "360"};

} // namespace

class MinimumRadiusScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;

    // Each test gets a fresh Program from init, so the screen always starts in its load state.
    frmMINRAD& screen() { return program_->screens->get<frmMINRAD>(); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(screen(), name); }
    QString text(const char* name) { return box(name)->text(); }
    QAbstractButton* button(const char* name) { return child<QAbstractButton>(screen(), name); }
    QComboBox* routes() { return child<QComboBox>(screen(), "Combo1"); }
    QStringList texts(std::initializer_list<const char*> names) {
        QStringList result;
        for (const char* name : names)
            result << text(name);
        return result;
    }
    QStringList constants() {
        QStringList result;
        for (const char* name : kConstants)
            result << text(name);
        return result;
    }
    QStringList results() {
        QStringList result;
        for (const char* name : kResults)
            result << text(name);
        return result;
    }
    QStringList routeItems() {
        QStringList items;
        for (int i = 0; i < routes()->count(); ++i)
            items << routes()->itemText(i);
        return items;
    }
    // Keyboard tests need an active window, so this waits for activation rather than just showing
    // the screen.
    void showActive() {
        screen().show();
        screen().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen()));
    }
    // Picking a route from the open list.
    void pickRoute(const QString& route) {
        const int index = routes()->findText(route, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(index >= 0, qPrintable(route));
        // setCurrentIndex alone does not emit activated, so the test emits it itself to act like a
        // pick from the open list.
        routes()->showPopup();
        settle();
        routes()->setCurrentIndex(index);
        emit routes()->activated(index);
        routes()->hidePopup();
        settle();
    }
    QStringList messages() { return program_->desktop.messageTexts(); }

private slots:
    void init() { program_ = std::make_unique<Program>(); }
    void cleanup() { program_.reset(); }

    void startUpState() {
        frmMINRAD& s = screen();
        QVERIFY(s.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(s.size(), QSize(800, 585)); // 12000 x 8775 twips
        QVERIFY(button("optBG")->isChecked());
        QCOMPARE(routeItems(),
                 QStringList({"PRESTINA/ALTAVERO", "A", "B", "C", "D", "D_Spl", "E", "E_SpL"}));
        // No route is selected at load, even though the BG list is filled.
        QCOMPARE(routes()->currentText(), QString());
        QCOMPARE(constants(), kBroadGauge);
        // The speed box keeps the leading blank from its form text; input() reads it as is.
        QCOMPARE(texts({"Text16", "Text2"}), QStringList({" 130", "65"}));
        // Text3 shows "600" from the form and the other four show one blank, since blank texts are
        // set to " " in the constructor.
        QCOMPARE(results(), QStringList({"600", " ", " ", " ", " "}));
        QCOMPARE(child<QLabel>(s, "Label19")->text(), QStringLiteral("REMARK"));
        QCOMPARE(child<QWidget>(s, "Label27")->property("text").toString(),
                 QStringLiteral(" Cant grad  1   IN "));
        QCOMPARE(button("cmdCALCULATE")->text(), QStringLiteral("CALCULATE"));
        QCOMPARE(button("Command1")->text(), QStringLiteral("BACK"));
    }

    void gaugeAndRouteChoices() {
        showActive();
        clickIndicator(button("optMG"));
        QCOMPARE(constants(), kMetreGauge);
        QCOMPARE(routeItems(), QStringList({"P", "Q", "R"}));
        QCOMPARE(routes()->currentText(), QStringLiteral("P"));
        pickRoute(QStringLiteral("R"));
        // Route R gives the same cant and Cd max as the metre-gauge defaults.
        QCOMPARE(texts({"Text6", "Text7"}), QStringList({"90", "50"}));

        clickIndicator(button("optOTHERS"));
        // OTHERS blanks all ten constants to " " and leaves nothing to pick from.
        QCOMPARE(constants(), QStringList(10, QStringLiteral(" ")));
        QCOMPARE(routes()->count(), 0);
        QCOMPARE(routes()->currentText(), QString());

        clickIndicator(button("optBG"));
        QCOMPARE(child<QLabel>(screen(), "Label19")->text(), QStringLiteral("SELECT THE ROUTE"));
        QCOMPARE(constants(), kBroadGauge);
        QCOMPARE(routes()->currentText(), QString());
        pickRoute(QStringLiteral("D_Spl"));
        QCOMPARE(texts({"Text6", "Text7"}), QStringList({"140", "75"}));
        pickRoute(QStringLiteral("PRESTINA/ALTAVERO"));
        QCOMPARE(texts({"Text6", "Text7"}), QStringList({"165", "100"}));

        // Typing a route is no pick.
        clickIndicator(button("optBG"));
        // BG is already checked here, so the first click does nothing. Going through MG and back
        // to BG resets the constants to the defaults before typing.
        clickIndicator(button("optMG"));
        clickIndicator(button("optBG"));
        routes()->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(routes(), QStringLiteral("D"));
        QTest::keyClick(routes(), Qt::Key_Return);
        settle();
        // Typing "D" and pressing Return selects no route, so Cex max stays at the BG default
        // 165/75 rather than D_Spl's values.
        QCOMPARE(texts({"Text6", "Text7"}), QStringList({"165", "75"}));
    }

    void workedExamples_data() {
        QTest::addColumn<QString>("gauge");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QString>("goods");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("broad gauge") << "optBG"
                                     << "130"
                                     << "65" << QStringList({"1163", "125", "129", "82", "75"});
        // eg + Cex max = 100 is cut to Ca max 90.
        QTest::newRow("metre gauge, cant cut to Ca max")
            << "optMG"
            << "100"
            << "50" << QStringList({"594", "90", "71", "71", "50"});
        // R1 is negative, so R is R2 = 1750*130^2/(127.14*240) = 969.24.
        QTest::newRow("goods faster than the maximum")
            << "optBG"
            << "130"
            << "140" << QStringList({"969", "165", "170", "108", "75"});
    }
    void workedExamples() {
        QFETCH(QString, gauge);
        QFETCH(QString, speed);
        QFETCH(QString, goods);
        QFETCH(QStringList, expected);
        showActive();
        // The gauge is chosen first, because it resets the constants section.
        clickIndicator(button(qPrintable(gauge)));
        typeOver(box("Text16"), speed);
        typeOver(box("Text2"), goods);
        click(button("cmdCALCULATE"));
        settle();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(results(), expected);
    }

    // Enter in a box presses CALCULATE, once.
    void enterCalculates() {
        // "65" is already the default goods speed, so the result is the broad-gauge worked
        // example.
        showActive();
        typeOver(box("Text2"), QStringLiteral("65"));
        QTest::keyClick(box("Text2"), Qt::Key_Return);
        settle();
        QCOMPARE(results(), QStringList({"1163", "125", "129", "82", "75"}));
        QCOMPARE(messages(), QStringList());
    }

    // Limits typed under "OTHERS"; a cant that rounds to 0 shows as an empty box.
    void typedLimitsAndACantOfZero() {
        showActive();
        clickIndicator(button("optOTHERS"));
        // Cex max 0 with Vg 0 makes eg + Cex max = 0, so the cant formats to an empty text.
        const QStringList limits = {"1750", "165", "75", "0", "35", "35", "720", "55", "55", "360"};
        for (int i = 0; i < limits.size(); ++i)
            typeOver(box(kConstants[i]), limits[i]);
        typeOver(box("Text2"), QStringLiteral("0"));
        click(button("cmdCALCULATE"));
        settle();
        QCOMPARE(messages(), QStringList());
        // The empty text comes from formatting, not the " " set at start-up.
        QCOMPARE(text("Text17"), QString());
        QCOMPARE(text("Text20"), QStringLiteral("75"));
        QVERIFY(!text("Text3").trimmed().isEmpty());
    }

    // Every failure gives the one message with the box at fault in its detail,
    // and keeps the previous results marked stale until the next calculation.
    void failuresKeepTheResultsStale_data() {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("detail");
        QTest::newRow("speed with a unit")
            << "Text16"
            << "130 km/h"
            << "MAXIMUM PERMISSIBLE SPEED (km/h) \"130 km/h\" is not a number.";
        QTest::newRow("empty goods speed")
            << "Text2"
            << ""
            << "GOODS TRAIN SPEED (km/h) is empty; it needs a number.";
        QTest::newRow("no dynamic gauge") << "Text5"
                                          << " "
                                          << "DYN. GAUGE (mm) is empty; it needs a number.";
        // Cd max + Cex max = 75 + (-75) = 0 makes R1's divisor zero.
        QTest::newRow("Cd max + Cex max = 0")
            << "Text8"
            << "-75"
            << "With a speed of 130 km/h and the constants shown there is no answer: the result "
               "needs a division by zero.";
        // Text10 is the desirable deficiency rate; 0 fails later, in the transition lengths.
        QTest::newRow("zero rate") << "Text10"
                                   << "0"
                                   << "With a speed of 130 km/h and the constants shown there is "
                                      "no answer: the result needs a division by zero.";
    }
    void failuresKeepTheResultsStale() {
        QFETCH(QString, boxName);
        QFETCH(QString, typed);
        QFETCH(QString, detail);
        showActive();
        // A good calculation with the default boxes, so the stale marks are later seen on real
        // results.
        click(button("cmdCALCULATE"));
        settle();
        const QStringList before = results();
        QCOMPARE(before, QStringList({"1163", "125", "129", "82", "75"}));
        QVERIFY(!curve::isMarkedStale(box("Text3")));
        typeOver(box(qPrintable(boxName)), typed);
        settle();
        // Stale at once, before any calculation.
        QVERIFY(curve::isMarkedStale(box("Text3")));
        click(button("cmdCALCULATE"));
        settle();
        QCOMPARE(messages(), QStringList({"SOLUTION NOT POSSIBLE"}));
        QCOMPARE(program_->desktop.messageDetails(), QStringList({detail}));
        // The failed run writes nothing, so the earlier texts remain.
        QCOMPARE(results(), before);
        for (const char* name : {"Text3", "Text17", "Text18", "Text19", "Text20"})
            QVERIFY2(curve::isMarkedStale(box(name)), name);
    }

    // Every input and result box shows its unit beside it.
    void unitsBesideEveryBox() {
        showActive();
        // The unit texts are compared exactly as the form has them, including the differing "Km /
        // h" and "Km /h".
        const std::pair<const char*, const char*> units[] = {
            {"Text16", "Km / h"}, {"Text2", "Km /h"}, {"Text5", "mm"},    {"Text6", "mm"},
            {"Text7", "mm"},      {"Text8", "mm"},    {"Text12", "mm/s"}, {"Text13", "mm/s"},
            {"Text3", "METER"},   {"Text17", "mm"},   {"Text20", "mm"},   {"Text18", "m"},
            {"Text19", "m"}};
        for (const auto& [name, unit] : units)
            QVERIFY2(unitBeside(box(name)) == QLatin1String(unit), name);
    }

    void othersWithoutLimitsIsNotPossible() {
        showActive();
        clickIndicator(button("optOTHERS"));
        click(button("cmdCALCULATE"));
        settle();
        QCOMPARE(messages(), QStringList({"SOLUTION NOT POSSIBLE"}));
        // Blank constants fail on reading, so the start-up texts stay.
        QCOMPARE(results(), QStringList({"600", " ", " ", " ", " "}));
    }

    // "BACK" brings the speed screen forward and leaves this one open.
    void backShowsTheSpeedScreen() {
        showActive();
        click(button("Command1"));
        settle();
        // BACK shows frmMPS through navigation; the test finds it there by name.
        QWidget* speed = program_->navigation.find(QStringLiteral("frmMPS"));
        QVERIFY(speed);
        QVERIFY(QTest::qWaitForWindowActive(speed));
        QVERIFY(screen().isVisible());
    }
};

CURVE_SCREEN_TEST_MAIN(MinimumRadiusScreen)
#include "frmMINRAD_screen_test.moc"
