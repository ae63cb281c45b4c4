// The transition screen driven through its controls: the worked examples typed
// into the boxes and read off the result labels and the list, the notice and
// its pause, the failures, the report file compared with the golden files,
// and the buttons that lead elsewhere.
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <unistd.h>

#include "calculators/transition/frmTL.h"
#include "platform/plot_view.h"
#include "platform/screen_kit.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;

namespace {

// The one message-box text that every failing run shows, whichever box is at fault.
const QString kNotPossible = QStringLiteral("SOLUTION NOT POSSIBLE");

// Padding for building expected list rows column by column.
QString blanks(int n) {
    return QString(n, QLatin1Char(' '));
}

} // namespace

// QtTest runs each private slot as a test; init opens a fresh screen before each one and cleanup
// closes it.
class TransitionScreenTest : public QObject, ReportScreenFixture<frmTL> {
    Q_OBJECT

    bool noticeUp() {
        // The notice is the frmCAL screen; it counts as up only if it exists and is visible.
        QWidget* notice = program->navigation.find(QStringLiteral("frmCAL"));
        return notice && notice->isVisible();
    }
    void fromIntersection(const QString& chainage) {
        // Option1 is chosen first so that Text4 is enabled before the chainage is typed.
        clickIndicator(c<QRadioButton>("Option1"));
        typeOver(box("Text4"), chainage);
    }

private slots:
    void init() {
        open();
        QVERIFY(QTest::qWaitForWindowExposed(screen));
    }
    void cleanup() { close(); }

    // The registry hands back this very widget for the name frmTL.
    void reachedByName() { QCOMPARE(program->screen("frmTL"), static_cast<QWidget*>(screen)); }

    void openingState() {
        // Captions are compared exactly, leading and trailing blanks included.
        QCOMPARE(screen->windowTitle(), QStringLiteral("TRANSITION CURVE "));
        const std::pair<const char*, const char*> captions[] = {
            {"Label1", "INPUTS"},
            {"Label2", "TRANSITION LENGTH"},
            {"Label3", "RADIUS OF THE CURVE"},
            {"Label9_0", "DEVIATION ANGLE"},
            {"Label9_1", "CHAINAGE OF POINT OF"},
            {"Label15", "CHAIN INTERVAL"},
            {"Label14", "Meter"},
            {"Label8", "SHIFT"},
            {"Label10", " LENGTH OF CIRCUAR PORTION"},
            {"Label5", "CHAINAGE OF END OF THE CURVE"},
            {"Label11", ""},
            {"Label13", ""},
            {"Label7", ""},
            {"Label6_2", "Degree"},
            {"Label4", "SL. NO          CHAINAGE (m)              X (m)                  OFFSET Y "
                       "(in mm)                                     ANGLE "},
        };
        for (const auto& [name, text] : captions)
            QCOMPARE(label(name), QString::fromLatin1(text));
        for (const char* name : {"Label6_0", "Label6_1", "Label6_3", "Label6_4"})
            QCOMPARE(label(name), QStringLiteral("Meter"));
        const std::pair<const char*, const char*> buttons[] = {
            {"cmdRUN", "CALCULATE"},     {"Command3", "SAVE/PRINT"}, {"Command4", "Form Print"},
            {"Command2", "BACK"},        {"Command1", "MAIN MENU"},  {"Option1", "INTERSECTION"},
            {"Option2", "CURVE (start)"}};
        for (const auto& [name, text] : buttons)
            QCOMPARE(c<QAbstractButton>(name)->text(), QString::fromLatin1(text));
        // Opening inputs: length 90, radius 825, deviation 60, chain 10, and start chainage 100,
        // with the intersection box empty.
        const std::pair<const char*, const char*> boxes[] = {{"Text1", "90"}, {"Text2", "825"},
                                                             {"Text3", "60"}, {"txtCHORD", "10"},
                                                             {"Text4", ""},   {"Text5", "100"}};
        for (const auto& [name, text] : boxes)
            QCOMPARE(box(name)->text(), QString::fromLatin1(text));
        QVERIFY(c<QRadioButton>("Option2")->isChecked());
        QVERIFY(!box("Text4")->isEnabled());
        QVERIFY(box("Text5")->isEnabled());
        // Picture1 carries the sketch from drawPicture; no plot exists before the first run.
        QVERIFY(!c<QLabel>("Picture1")->pixmap().isNull());
        QCOMPARE(list()->count(), 0);
        QVERIFY(!screen->plot()->plot());
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("frmTL_scroll")));
        // Only logs the size; nothing is checked here.
        qInfo("layout %dx%d", screen->minimumSizeHint().width(),
              screen->minimumSizeHint().height());
    }

    // The reference option only swaps which chainage box takes input.
    void referenceOption() {
        fromIntersection(QStringLiteral("1000"));
        QVERIFY(box("Text4")->isEnabled());
        QVERIFY(!box("Text5")->isEnabled());
        QCOMPARE(box("Text5")->text(), QStringLiteral("100"));
        clickIndicator(c<QRadioButton>("Option2"));
        QVERIFY(!box("Text4")->isEnabled());
        QVERIFY(box("Text5")->isEnabled());
        QCOMPARE(box("Text4")->text(), QStringLiteral("1000"));
    }

    // The initial inputs: the notice stays up through a 2-second pause and the
    // table is listed only after it.
    void workedExampleFromTheStart() {
        int pausesWithNotice = 0;
        // A pause counts only while the notice is up and before any row or shift is shown, which
        // proves the order: notice, pause, results.
        program->desktop.onPause = [&] {
            if (noticeUp() && list()->count() == 0 && label("Label11").isEmpty())
                ++pausesWithNotice;
        };
        press("cmdRUN");
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join('|')));
        QCOMPARE(pausesWithNotice, 1);
        QCOMPARE(program->desktop.pauses.size(), std::size_t(1));
        QCOMPARE(program->desktop.pauses.front(), std::chrono::milliseconds(2000));
        QVERIFY(!noticeUp());

        // From the start chainage 100, the intersection chainage is written back into Text4, so
        // 521.55 separates the two chainages.
        QCOMPARE(box("Text4")->text(), QStringLiteral("621.550"));
        QCOMPARE(label("Label11"), QStringLiteral("409.09 mm"));
        QCOMPARE(label("Label13"), QStringLiteral("774.03"));
        // End chainage 1054.03 = 100 + 90 + 774.03 + 90: start, first transition, circular part,
        // second transition.
        QCOMPARE(label("Label7"), QStringLiteral("1054.03"));
        const QStringList lines = listLines(list());
        QCOMPARE(lines.size(), 10);
        // Row columns: serial number, chainage, X, offset Y in mm, and angle in degrees, minutes
        // and seconds, each at fixed padding.
        QCOMPARE(lines[0], blanks(4) + "1" + blanks(14) + "100.0" + blanks(14) + "0.000" +
                               blanks(18) + "0.0" + blanks(24) + "0 deg   00 min   00.00 sec");
        QCOMPARE(lines[1], blanks(4) + "2" + blanks(14) + "110.0" + blanks(14) + "10.000" +
                               blanks(16) + "2.2" + blanks(24) + "0 deg   00 min   46.30 sec");
        // The last row is at 100 + 90 = 190.0, the end of the first transition, giving 10 rows at
        // the 10 m chain.
        QVERIFY(lines[9].contains(QStringLiteral("190.0")));
        QVERIFY(lines[9].endsWith(QStringLiteral("1 deg   02 min   29.86 sec")));
        QVERIFY(screen->plot()->plot());
        // The plot's last series has one point per row.
        QCOMPARE(screen->plot()->plot()->series.back().points.size(), std::size_t(10));
    }

    void workedExampleFromTheIntersection() {
        fromIntersection(QStringLiteral("1000"));
        press("cmdRUN");
        QVERIFY(messages().isEmpty());
        // From intersection 1000, the start 1000 − 521.55 = 478.450 is written back into Text5
        // while Text4 keeps what was typed; 478.450 + 180 + 774.03 gives the end, 1432.48.
        QCOMPARE(box("Text5")->text(), QStringLiteral("478.450"));
        QCOMPARE(box("Text4")->text(), QStringLiteral("1000"));
        QCOMPARE(label("Label7"), QStringLiteral("1432.48"));
        const QStringList lines = listLines(list());
        QCOMPARE(lines.size(), 11);
        // The second row lies at 480.0, a multiple of the 10 m chain. The last row, at 478.450 +
        // 90, shows 568.4 with X equal to the whole 90 m transition.
        QCOMPARE(lines[1].split(' ', Qt::SkipEmptyParts).at(1), QStringLiteral("480.0"));
        QCOMPARE(lines[10].split(' ', Qt::SkipEmptyParts).mid(1, 2),
                 (QStringList{"568.4", "90.000"}));
    }

    // A failure shows the message while the notice is up, then takes the
    // notice down; a chainage written back before the failure stays.
    void failures_data() {
        // writtenBack is Text4 after the failed run. The test clears Text4 first, so an empty
        // value means the run failed before the write-back, and a chainage means it failed after
        // it.
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("writtenBack"); // Text4 afterwards
        // A zero length still gives a reference chainage, 576.314, so the failure comes from the
        // layout.
        QTest::newRow("transition length 0") << "Text1"
                                             << "0"
                                             << "576.314";
        QTest::newRow("transition length empty") << "Text1"
                                                 << ""
                                                 << "";
        // The chain interval does not change the reference, so both chain rows write back the same
        // 621.550 as a good run.
        QTest::newRow("chain 0") << "txtCHORD"
                                 << "0"
                                 << "621.550";
        QTest::newRow("more than 32767 stations") << "txtCHORD"
                                                  << "0.001"
                                                  << "621.550";
        QTest::newRow("radius 0") << "Text2"
                                  << "0"
                                  << "";
        QTest::newRow("radius not a number") << "Text2"
                                             << "825 m"
                                             << "";
        QTest::newRow("start chainage empty") << "Text5"
                                              << ""
                                              << "";
    }
    // Each row first runs the defaults, then breaks one box and runs again.
    void failures() {
        QFETCH(QString, boxName);
        QFETCH(QString, text);
        QFETCH(QString, writtenBack);
        press("cmdRUN");
        // A good first run leaves ten rows, so the test can show that a failure keeps them.
        QCOMPARE(list()->count(), 10);
        box("Text4")->clear();
        typeOver(box(qPrintable(boxName)), text);
        bool noticeAtMessage = false;
        program->desktop.onMessage = [&](const QString&) { noticeAtMessage = noticeUp(); };
        // Clearing the recorded pauses shows that the failed run adds none.
        program->desktop.pauses.clear();
        press("cmdRUN");
        QCOMPARE(messages(), QStringList{kNotPossible});
        QVERIFY(noticeAtMessage);
        QVERIFY(!noticeUp());
        QVERIFY(program->desktop.pauses.empty());
        QCOMPARE(box("Text4")->text(), writtenBack);
        // The detail line names the box at fault.
        const QString detail = program->desktop.messageDetails().value(0);
        // Any box other than the three named maps to the chain interval caption.
        const QString named = boxName == "Text1"   ? QStringLiteral("TRANSITION LENGTH")
                              : boxName == "Text2" ? QStringLiteral("RADIUS OF THE CURVE")
                              : boxName == "Text5" ? QStringLiteral("CHAINAGE OF POINT OF CURVE")
                                                   : QStringLiteral("CHAIN INTERVAL");
        QVERIFY2(detail.startsWith(named), qPrintable(detail));
        // The earlier table and results stay, marked stale.
        QCOMPARE(list()->count(), 10);
        QCOMPARE(label("Label7"), QStringLiteral("1054.03"));
        for (const char* name : {"Label11", "Label13", "Label7", "List1"})
            QVERIFY2(curve::isMarkedStale(c<QWidget>(name)), name);
        QVERIFY(screen->plot()->isStale());

        // SAVE/PRINT fails the same way, before the name is asked and without a file.
        program->desktop.messages.clear();
        press("Command3");
        QCOMPARE(messages(), QStringList{kNotPossible});
        QVERIFY(program->desktop.inputPrompts.isEmpty());
        QVERIFY(!QFile::exists(QStringLiteral("OUTPUT")));
    }

    // Editing an input leaves the table and results until the next run, marked
    // stale at once; the next run makes them current again.
    void editingMarksTheTableStale_data() {
        QTest::addColumn<QString>("boxName");
        // Each watched input, plus the intersection option.
        for (const char* name : {"Text1", "Text2", "Text3", "Text5", "txtCHORD"})
            QTest::newRow(name) << name;
        QTest::newRow("Option1") << "Option1";
    }
    void editingMarksTheTableStale() {
        QFETCH(QString, boxName);
        press("cmdRUN");
        const char* results[] = {"Label11", "Label13", "Label7", "List1"};
        for (const char* name : results)
            QVERIFY2(!curve::isMarkedStale(c<QWidget>(name)), name);
        if (boxName == "Option1")
            clickIndicator(c<QRadioButton>("Option1"));
        else
            typeOver(box(qPrintable(boxName)), QStringLiteral("120"));
        QCOMPARE(list()->count(), 10);
        QCOMPARE(label("Label13"), QStringLiteral("774.03"));
        QVERIFY(screen->plot()->plot());
        for (const char* name : results)
            QVERIFY2(curve::isMarkedStale(c<QWidget>(name)), name);
        QVERIFY(screen->plot()->isStale());
        if (boxName == "Option1")
            typeOver(box("Text4"), QStringLiteral("1000"));
        press("cmdRUN");
        QVERIFY(messages().isEmpty());
        for (const char* name : results)
            QVERIFY2(!curve::isMarkedStale(c<QWidget>(name)), name);
        QVERIFY(!screen->plot()->isStale());
    }

    // The setting-out table copies whole with its headings (Ctrl+C on the list),
    // as tab-separated text and HTML; the results show their units.
    void copyTableAndUnits() {
        press("cmdRUN");
        // The list must hold focus for Ctrl+C to reach it.
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = program->desktop.clipboard.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 12); // headings, 10 rows, the empty rest after the last CR LF
        // Headings are tab-separated, and the offset heading carries its unit, unlike the list's
        // header label.
        QCOMPARE(lines[0], QStringLiteral("SL. NO\tCHAINAGE (m)\tX (m)\tOFFSET Y (mm)\tANGLE"));
        QCOMPARE(lines[1].split(QLatin1Char('\t')).size(), 5);
        QVERIFY(lines[1].startsWith(QStringLiteral("1\t100.0\t")));
        QVERIFY(program->desktop.clipboardHtml.contains(QStringLiteral("<th>OFFSET Y (mm)</th>")));
        // Each result label shows its unit in the label beside it.
        QCOMPARE(unitBeside(c<QLabel>("Label13")), QStringLiteral("Meter"));
        QCOMPARE(unitBeside(c<QLabel>("Label7")), QStringLiteral("Meter"));
    }

    void reports_data() {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QStringList>("boxes"); // Text1, Text2, Text3, txtCHORD, chainage
        QTest::addColumn<bool>("intersection");
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<int>("rows");
        // Names go through a QVariant so that a null one can stand for a cancelled prompt.
        QTest::newRow("from the start")
            << "tl_initial_start.txt" << QStringList{"90", "825", "60", "10", "100"} << false
            << QVariant(QStringLiteral("T-7 DOWN")) << 10;
        QTest::newRow("from the intersection, cancelled")
            << "tl_initial_intersection_cancelled.txt"
            << QStringList{"90", "825", "60", "10", "1000"} << true << QVariant() << 11;
        QTest::newRow("long, quotes in the name")
            << "tl_long_noisy_end.txt" << QStringList{"142.3", "500", "35.5", "10", "1407.7"}
            << false << QVariant(QStringLiteral("\"B\" loop, km 14")) << 16;
    }
    void reports() {
        QFETCH(QString, golden);
        QFETCH(QStringList, boxes);
        QFETCH(bool, intersection);
        QFETCH(QVariant, name);
        QFETCH(int, rows);
        if (intersection)
            clickIndicator(c<QRadioButton>("Option1"));
        // The chainage goes into Text4 or Text5, according to the reference chosen.
        const char* names[] = {"Text1", "Text2", "Text3", "txtCHORD",
                               intersection ? "Text4" : "Text5"};
        for (int i = 0; i < 5; ++i)
            typeOver(box(names[i]), boxes[i]);
        // Queues the answer for the name prompt; nullopt plays a cancel.
        program->desktop.inputAnswers.push_back(
            name.isNull() ? std::nullopt : std::optional<QString>(name.toString()));
        press("Command3");
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join('|')));
        QCOMPARE(program->desktop.inputPrompts,
                 QStringList{"PLEASE ENTER THE TRANSITION CURVE NAME"});
        QVERIFY(program->desktop.pauses.empty()); // no notice, no pause
        // An empty read of the golden file would make the comparison below pass on an empty
        // OUTPUT, so it must not be empty.
        const QByteArray expected = fileBytes(QStringLiteral(TEST_DATA_DIR "/") + golden);
        QVERIFY(!expected.isEmpty());
        // Byte-for-byte comparison with the golden report.
        QCOMPARE(fileBytes(QStringLiteral("OUTPUT")), expected);

        // The list shows the report's rows without their 14 leading blanks.
        const QStringList records = QString::fromLatin1(expected).split(QStringLiteral("\r\n"));
        const QStringList lines = listLines(list());
        QCOMPARE(lines.size(), rows);
        for (int i = 0; i < rows; ++i)
            QCOMPARE(QStringLiteral("\"") + blanks(14) + lines[i] + QStringLiteral("\""),
                     records[30 + 2 * i]);
        QVERIFY(!label("Label11").isEmpty());
        QVERIFY(screen->plot()->plot());
        // After a written report, the frmMain window is shown.
        QWidget* reports = program->navigation.find(QStringLiteral("frmMain"));
        QVERIFY(reports && reports->isVisible());
    }

    void reportInReadOnlyFolder() {
        // An older OUTPUT file is put in place so the test can show that it survives the failed
        // write.
        QFile old(QStringLiteral("OUTPUT"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older report");
        old.close();
        // If the folder cannot be made unwritable, as happens for root, the test is skipped.
        if (!makeUnwritable(work->path()))
            QSKIP("this file system lets root write into any folder");
        program->desktop.inputAnswers.push_back(QStringLiteral("X"));
        press("Command3");
        const QString file = QDir(work->path()).absoluteFilePath(QStringLiteral("OUTPUT"));
        QCOMPARE(messages().size(), 1);
        // The single message names the absolute path of the file that could not be written.
        QVERIFY2(messages().first().contains(file), qPrintable(messages().first()));
        QCOMPARE(fileBytes(QStringLiteral("OUTPUT")), QByteArray("older report"));
        // The results are shown; no table is listed from a report that was not
        // written, and no report window is opened on it.
        QCOMPARE(label("Label13"), QStringLiteral("774.03"));
        QCOMPARE(list()->count(), 0);
        QVERIFY(!program->navigation.find(QStringLiteral("frmMain")));
    }

    void reportBlockedByAFolder() {
        // A folder named OUTPUT blocks the report file; the folder and its content must survive.
        QVERIFY(QDir().mkpath(QStringLiteral("OUTPUT/kept")));
        program->desktop.inputAnswers.push_back(QStringLiteral("X"));
        press("Command3");
        QCOMPARE(messages().size(), 1);
        QVERIFY(
            messages().first().startsWith(QStringLiteral("The report could not be written to ") +
                                          QDir::current().absoluteFilePath("OUTPUT")));
        QVERIFY(QDir(QStringLiteral("OUTPUT/kept")).exists());
        // No regular or hidden file is left in the working folder afterwards.
        QCOMPARE(QDir::current().entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The screen print carries the table's plot.
    void formPrint() {
        press("cmdRUN");
        press("Command4");
        QCOMPARE(program->desktop.printedScreens.size(), std::size_t(1));
        const QImage image = program->desktop.printedScreens.front();
        QWidget* plot = screen->plot();
        // The plot's rectangle in screen coordinates. Pixels are read scaled by the image's device
        // pixel ratio so that a high-density print maps onto the same area.
        const QRect area(plot->mapTo(screen, QPoint(0, 0)), plot->size());
        const qreal ratio = image.devicePixelRatio();
        int curvePixels = 0;
        for (int y = area.top(); y < area.bottom(); y += 1)
            for (int x = area.left(); x < area.right(); x += 1)
                if (image.pixelColor(QPoint(int(x * ratio), int(y * ratio))) == QColor(0, 0, 0x80))
                    ++curvePixels;
        QVERIFY2(curvePixels > 50, qPrintable(QString::number(curvePixels)));

        // Without a printer, the print gives the no-printer message.
        program->desktop.printerInstalled = false;
        press("Command4");
        QCOMPARE(messages(), QStringList{curve::kNoPrinterMessage});
    }

    void backAndMainMenu() {
        press("cmdRUN");
        press("Command1"); // MAIN MENU: this screen stays as it is
        QVERIFY(program->screen("MAINFORM")->isVisible());
        QVERIFY(screen->isVisible());
        QCOMPARE(list()->count(), 10);
        press("Command2"); // BACK: the list emptied, the speed screen shown
        QVERIFY(!screen->isVisible());
        QVERIFY(program->screen("frmMPS")->isVisible());
        QCOMPARE(list()->count(), 0);
        QVERIFY(!screen->plot()->plot());
    }

    void enterCalculates() {
        // Return in a box presses cmdRUN, the default button set through FocusChecks.
        box("txtCHORD")->setFocus();
        QTest::keyClick(box("txtCHORD"), Qt::Key_Return);
        QCOMPARE(list()->count(), 10);
    }

    void largestTable() {
        // A long transition on a huge radius at a 1 m chain gives the largest table, 32767 rows;
        // the time is only logged.
        typeOver(box("Text1"), QStringLiteral("32765.5"));
        typeOver(box("Text2"), QStringLiteral("100000"));
        typeOver(box("txtCHORD"), QStringLiteral("1"));
        QElapsedTimer timer;
        timer.start();
        press("cmdRUN");
        qInfo("32767 stations listed in %lld ms", static_cast<long long>(timer.elapsed()));
        QVERIFY2(messages().isEmpty(), qPrintable(messages().join('|')));
        QCOMPARE(list()->count(), 32767);
    }
};

CURVE_SCREEN_TEST_MAIN(TransitionScreenTest)
#include "frmTL_screen_test.moc"
