// The export dialog from the calculator screens: refusals of missing, failed
// and stale results, the files written with the dialog's settings remembered,
// bad figures and a file that cannot be written.
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>

#include "common/number_text.h"
#include "exchange/csv_tables.h"
#include "exchange/frmEXPORT.h"
#include "platform/screen_kit.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;

class ExportDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Program> program;
    std::unique_ptr<QTemporaryDir> work;

    QWidget* open(const char* name) {
        QWidget* screen = program->navigation.show(QString::fromLatin1(name));
        [&] { QVERIFY(QTest::qWaitForWindowExposed(screen)); }();
        return screen;
    }
    static frmEXPORT* dialog() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<frmEXPORT*>(w); d && d->isVisible())
                return d;
        }
        return nullptr;
    }
    static void type(QLineEdit* box, const QString& text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void exportFrom(QWidget* screen) {
        if (auto* button = screen->findChild<QPushButton*>(QStringLiteral("cmdEXPORT")))
            click(button);
        else
            screen->findChild<QAction*>(QStringLiteral("actEXPORT"))->trigger();
        settle();
    }
    // Fills the open dialog and presses Export.
    void fill(const QString& format, const QString& file,
              std::initializer_list<std::pair<const char*, QString>> boxes = {}) {
        frmEXPORT* d = dialog();
        QVERIFY(d);
        auto* formats = child<QComboBox>(*d, "cboFormat");
        formats->setCurrentIndex(formats->findText(format));
        QCOMPARE(formats->currentText(), format);
        type(child<QLineEdit>(*d, "txtFile"), file);
        for (const auto& [name, text] : boxes)
            type(child<QLineEdit>(*d, name), text);
        click(child<QPushButton>(*d, "cmdExport"));
        settle();
    }
    QString path(const QString& name) const { return work->filePath(name); }

private slots:
    void init() {
        work = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(work->path());
        program = std::make_unique<Program>();
    }
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmEXPORT*>(w))
                delete w;
        program.reset();
        makeWritable(work->path());
        work.reset();
    }

    // Nothing calculated, stale results, then the IFC of the worked example
    // placed on the ground, with the placement remembered for the next time.
    void transitionRefusesThenExportsAndRemembers() {
        QWidget* tl = open("frmTL");
        exportFrom(tl);
        QCOMPARE(program->desktop.messageTexts().value(0), frmEXPORT::kNothingToExport);
        QVERIFY(!dialog());

        click(child<QPushButton>(*tl, "cmdRUN"));
        settle();
        type(child<QLineEdit>(*tl, "Text2"), QStringLiteral("900")); // not calculated again
        exportFrom(tl);
        QCOMPARE(program->desktop.messageTexts().value(1), frmEXPORT::kResultsNotCurrent);
        QVERIFY(!dialog());

        // Typed back, the results are the inputs' again, but the screen still
        // marks them stale: so does the export, until the next calculation.
        type(child<QLineEdit>(*tl, "Text2"), QStringLiteral("825"));
        QVERIFY(curve::isMarkedStale(child<QListWidget>(*tl, "List1")));
        exportFrom(tl);
        QCOMPARE(program->desktop.messageTexts().value(2), frmEXPORT::kResultsNotCurrent);
        QVERIFY(!dialog());
        click(child<QPushButton>(*tl, "cmdRUN"));
        settle();
        exportFrom(tl);
        QVERIFY(dialog());
        fill(QStringLiteral("IFC 4.3 alignment"), path(QStringLiteral("t.ifc")),
             {{"txtEasting", QStringLiteral("500000")},
              {"txtNorthing", QStringLiteral("2000000")},
              {"txtBearing", QStringLiteral("37.5")},
              {"txtCant", QStringLiteral("75")}});
        QVERIFY(!dialog());
        const QByteArray ifc = fileBytes(path(QStringLiteral("t.ifc")));
        QVERIFY(ifc.startsWith("ISO-10303-21;"));
        QVERIFY(ifc.contains("IFCALIGNMENTCANT("));
        QVERIFY(ifc.contains("IFCCARTESIANPOINT((500000.,2000000.))"));
        QCOMPARE(program->desktop.settings.value(QStringLiteral("Export/Easting")),
                 QStringLiteral("500000"));

        exportFrom(tl);
        frmEXPORT* again = dialog();
        QVERIFY(again);
        QCOMPARE(child<QLineEdit>(*again, "txtNorthing")->text(), QStringLiteral("2000000"));
        QCOMPARE(child<QLineEdit>(*again, "txtBearing")->text(), QStringLiteral("37.5"));
        QVERIFY(child<QRadioButton>(*again, "optRight")->isChecked());
        // A bad figure is named and nothing is written.
        fill(QStringLiteral("LandXML 1.2 alignment"), path(QStringLiteral("t.xml")),
             {{"txtEasting", QStringLiteral("5OO")}});
        QCOMPARE(program->desktop.messageTexts().last(),
                 QStringLiteral("The easting is not a number: \"5OO\"."));
        QVERIFY(dialog());
        QVERIFY(!QFile::exists(path(QStringLiteral("t.xml"))));
    }

    // The vertical curve's table as the core writes it; then a folder that
    // cannot be written: the message names the file, the older one stays.
    void verticalCurveTableAndAFailedWrite() {
        QWidget* vc = open("frmVERTCU");
        click(child<QPushButton>(*vc, "cmdRUN"));
        settle();
        exportFrom(vc);
        fill(QStringLiteral("Station table (CSV)"), path(QStringLiteral("v.csv")));
        curve::VerticalCurveInput input;
        input.radiusText = "4000";
        QCOMPARE(fileBytes(path(QStringLiteral("v.csv"))),
                 QByteArray::fromStdString(
                     curve::exchange::verticalCurveTableCsv(curve::verticalCurveTable(input))));

        QDir(work->path()).mkdir(QStringLiteral("locked"));
        const QString older = path(QStringLiteral("locked/v.csv"));
        QFile file(older);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("older");
        file.close();
        if (!makeUnwritable(path(QStringLiteral("locked"))))
            QSKIP("no folder here refuses writing");
        exportFrom(vc);
        fill(QStringLiteral("Station table (CSV)"), older);
        makeWritable(path(QStringLiteral("locked")));
        QVERIFY2(program->desktop.messageTexts().last().startsWith(
                     QStringLiteral("The file %1 was not written: ").arg(older)),
                 qPrintable(program->desktop.messageTexts().last()));
        QCOMPARE(fileBytes(older), QByteArray("older"));
        QVERIFY(dialog()); // still open: the user may pick another file
    }

    // The transition's cant layout is offered the speed screen's cant for the
    // same radius while that result is current, and nothing once it is stale.
    void transitionIsOfferedTheSpeedScreensCant() {
        QWidget* speed = open("frmMPS");
        type(child<QLineEdit>(*speed, "Text3"), QStringLiteral("825"));
        click(child<QPushButton>(*speed, "cmdCALCULATE"));
        settle();
        const QString cant = child<QLineEdit>(*speed, "Text17")->text().trimmed();
        QVERIFY(!cant.isEmpty());

        QWidget* tl = open("frmTL"); // radius 825
        click(child<QPushButton>(*tl, "cmdRUN"));
        settle();
        exportFrom(tl);
        frmEXPORT* offered = dialog();
        QVERIFY(offered);
        QCOMPARE(curve::readNumber(child<QLineEdit>(*offered, "txtCant")->text().toStdString()),
                 curve::readNumber(cant.toStdString()));
        delete offered;

        type(child<QLineEdit>(*speed, "Text3"), QStringLiteral("826"));
        type(child<QLineEdit>(*speed, "Text3"), QStringLiteral("825")); // stale all the same
        exportFrom(tl);
        frmEXPORT* none = dialog();
        QVERIFY(none);
        QCOMPARE(child<QLineEdit>(*none, "txtCant")->text(), QString());
    }

    // The speed screen has its entry in the context menu (Ctrl+E).
    void speedScreenResults() {
        QWidget* speed = open("frmMPS");
        exportFrom(speed);
        QCOMPARE(program->desktop.messageTexts().value(0), frmEXPORT::kNothingToExport);
        click(child<QPushButton>(*speed, "cmdCALCULATE"));
        settle();
        program->desktop.messages.clear();
        exportFrom(speed);
        fill(QStringLiteral("Inputs and results (CSV)"), path(QStringLiteral("s.csv")));
        QVERIFY2(program->desktop.messageTexts().isEmpty(),
                 qPrintable(program->desktop.messageTexts().join('\n')));
        const QByteArray csv = fileBytes(path(QStringLiteral("s.csv")));
        QVERIFY(csv.startsWith("\xEF\xBB\xBFQuantity,Value,Unit,Shown as (screen text)\r\n"));
        QVERIFY(csv.contains("\r\nCant,"));
        QVERIFY(speed->actions().size() >= 1);
        QCOMPARE(speed->contextMenuPolicy(), Qt::ActionsContextMenu);
    }
};

CURVE_SCREEN_TEST_MAIN(ExportDialogTest)
#include "frmEXPORT_screen_test.moc"
