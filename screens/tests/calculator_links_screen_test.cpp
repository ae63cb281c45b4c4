// The calculators' typed links: the standards table of the run, read without
// its editor and kept when the editor closes; the weighted-speed screen's
// APPLY into the speed screen, which unticks "Unrestricted" and runs the speed
// screen's own check; the radius handed to the weighted-speed screen.
#include <QComboBox>
#include <QLabel>

#include "calculators/speed/frmMPS.h"
#include "calculators/weighted_speed/frmWTSP.h"
#include "platform/tests/screen_test_support.h"
#include "standards/Form1.h"

using namespace curve::testing;

class CalculatorLinksTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;

    frmMPS& speed() { return program_->screens->get<frmMPS>(); }
    frmWTSP& weighted() { return program_->screens->get<frmWTSP>(); }
    QLineEdit* speedBox(const char* name) { return child<QLineEdit>(speed(), name); }
    QAbstractButton* speedButton(const char* name) { return child<QAbstractButton>(speed(), name); }
    void addTrain(const char* number, const char* load, const char* kmh) {
        child<QComboBox>(weighted(), "Combo2")->setEditText(QStringLiteral("Mail/Express"));
        child<QLineEdit>(weighted(), "Text1")->setText(QString::fromLatin1(number));
        child<QLineEdit>(weighted(), "Text2")->setText(QString::fromLatin1(load));
        child<QLineEdit>(weighted(), "Text4")->setText(QString::fromLatin1(kmh));
        click(child<QAbstractButton>(weighted(), "cmdADD"));
        settle();
    }

private slots:
    void init() { program_ = std::make_unique<Program>(); }
    void cleanup() { program_.reset(); }

    // The calculators read the table without building the editor; an edit
    // in the editor is the table, and outlives the editor's frame close.
    void standardsTableLivesWithoutItsEditor() {
        speed().show();
        QCOMPARE(speedBox("Text6")->text(), QStringLiteral("165"));
        QVERIFY(!program_->screens->find<Form1>());

        Form1& editor = program_->screens->show<Form1>();
        editor.Text7[0]->setText(QStringLiteral("150"));
        QCOMPARE(program_->navigation.standards().table().maxCant[0], std::string("150"));
        editor.close();
        settle();
        QVERIFY(!program_->screens->find<Form1>());

        clickIndicator(speedButton("optMG"));
        clickIndicator(speedButton("optBG"));
        QCOMPARE(speedBox("Text6")->text(), QStringLiteral("150"));
        QCOMPARE(program_->screens->show<Form1>().Text7[0]->text(), QStringLiteral("150"));
    }

    // APPLY writes both speeds whether or not their "Unrestricted" box was
    // ticked, and the calculation then reads what was applied.
    void applyUnticksUnrestricted_data() {
        QTest::addColumn<bool>("sectionalTicked");
        QTest::addColumn<bool>("goodsTicked");
        QTest::newRow("both ticked (the start)") << true << true;
        QTest::newRow("sectional typed") << false << true;
        QTest::newRow("both typed") << false << false;
    }
    void applyUnticksUnrestricted() {
        QFETCH(bool, sectionalTicked);
        QFETCH(bool, goodsTicked);
        speed().show();
        if (!sectionalTicked)
            clickIndicator(speedButton("Check1"));
        if (!goodsTicked)
            clickIndicator(speedButton("Check2"));
        clickIndicator(speedButton("Option4")); // cant specified
        speedBox("Text3")->setText(QStringLiteral("600"));
        click(speedButton("cmdWTSP"));
        settle();
        QVERIFY(weighted().isVisible());
        QCOMPARE(child<QLabel>(weighted(), "Label4_0")->text(), QStringLiteral("600."));

        addTrain("10", "1000", "110");
        addTrain("20", "4000", "65");
        click(child<QAbstractButton>(weighted(), "Command1"));
        settle();

        QVERIFY(!speedButton("Check1")->isChecked());
        QVERIFY(!speedButton("Check2")->isChecked());
        QVERIFY(speedBox("Text1")->isEnabled());
        QVERIFY(speedBox("Text2")->isEnabled());
        const curve::CurveSpeedInput in = speed().input();
        QVERIFY(!in.sectionalSpeedUnrestricted);
        QVERIFY(!in.goodsSpeedUnrestricted);
        QCOMPARE(in.sectionalSpeed, std::string("110"));
        QCOMPARE(in.goodsSpeed, std::string("65"));
        QCOMPARE(program_->desktop.messageTexts(), QStringList());
    }

    // Speeds handed over run the speed screen's own speed-order check.
    void handedSpeedsAreChecked() {
        curve::SpeedScreenLink& link = program_->navigation.speedScreen();
        QVERIFY(!link.takeWeightedSpeeds(QStringLiteral("60"), QStringLiteral("100"),
                                         QStringLiteral("50")));
        QCOMPARE(program_->desktop.messageTexts(),
                 QStringList{"PLEASE INPUT SECTIONAL SPEED MORE THAN GOODS SPEED "});
        QCOMPARE(speedBox("Text1")->text(), QStringLiteral("0"));
        QVERIFY(link.takeWeightedSpeeds(QStringLiteral("100"), QStringLiteral("60"),
                                        QStringLiteral("50")));
        QCOMPARE(speedBox("Text15")->text(), QStringLiteral("50"));
    }
};

CURVE_SCREEN_TEST_MAIN(CalculatorLinksTest)
#include "calculator_links_screen_test.moc"
