// The weighted-speed screen driven by its control names and the keyboard: the
// radius hand-over from the speed screen, the row chain, ADD's results and
// failures, REMOVE and CLEAR, APPLY into the speed screen, the report, copying
// the table and the buttons only the keyboard reaches.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <cstdlib>

#include "calculators/weighted_speed/frmWTSP.h"
#include "platform/screen_kit.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;

namespace {

struct TrainRowText {
    QString type, number, load, speed;
};

// Runs in a fresh temporary folder, which is the current one meanwhile.
class InTemporaryFolder {
public:
    InTemporaryFolder() : before_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    ~InTemporaryFolder() { QDir::setCurrent(before_); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString before_;
};

} // namespace

Q_DECLARE_METATYPE(TrainRowText)

class WeightedSpeedScreen : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;

    frmWTSP& screen() { return program_->screens->get<frmWTSP>(); }
    QWidget& speedScreen() { return *program_->screen("frmMPS"); }
    QLineEdit* box(const char* name) { return child<QLineEdit>(screen(), name); }
    QLineEdit* speedBox(const char* name) { return child<QLineEdit>(speedScreen(), name); }
    QString caption(const char* name) { return child<QLabel>(screen(), name)->text(); }
    QAbstractButton* button(const char* name) { return child<QAbstractButton>(screen(), name); }
    QComboBox* types() { return child<QComboBox>(screen(), "Combo2"); }
    QTreeWidget* list() { return child<QTreeWidget>(screen(), "lstINPUT"); }
    // The rows as shown, their columns separated by tabs.
    QStringList listLines() {
        QStringList lines;
        for (int i = 0; i < list()->topLevelItemCount(); ++i) {
            QStringList cells;
            for (int column = 0; column < list()->columnCount(); ++column)
                cells << list()->topLevelItem(i)->text(column);
            lines << cells.join(QLatin1Char('\t'));
        }
        return lines;
    }
    QStringList details() { return program_->desktop.messageDetails(); }
    // Weighted speed, cant, radius, highest and lowest speed, adopted cant.
    QStringList results() {
        return {caption("Label10"),  caption("Label11"),  caption("Label4_0"),
                caption("Label4_1"), caption("Label4_2"), box("Text5")->text()};
    }
    QStringList messages() { return program_->desktop.messageTexts(); }
    void showActive(QWidget& window) {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    QWidget* focus() { return QApplication::focusWidget(); }
    void pressEnter() {
        QTest::keyClick(focus(), Qt::Key_Return);
        settle();
    }
    // One row through the keyboard chain, as a user enters it.
    void enterRow(const TrainRowText& row) {
        types()->setFocus(Qt::MouseFocusReason);
        types()->setEditText(QString());
        QTest::keyClicks(focus(), row.type);
        pressEnter();
        QCOMPARE(focus(), box("Text1"));
        QCOMPARE(box("Text1")->text(), QStringLiteral(" "));
        QTest::keyClicks(focus(), row.number);
        pressEnter();
        QCOMPARE(focus(), box("Text2"));
        QTest::keyClicks(focus(), row.load);
        pressEnter();
        QCOMPARE(focus(), box("Text4"));
        QTest::keyClicks(focus(), row.speed);
        pressEnter();
        QCOMPARE(focus(), static_cast<QWidget*>(button("cmdADD")));
        pressEnter();
    }
    // A row typed into the boxes and added with the mouse.
    void addRow(const TrainRowText& row) {
        types()->setEditText(row.type);
        box("Text1")->setText(row.number);
        box("Text2")->setText(row.load);
        box("Text4")->setText(row.speed);
        click(button("cmdADD"));
        settle();
    }
    // The speed screen's button, as the user reaches the screen.
    void openFromSpeedScreen(const QString& radius) {
        showActive(speedScreen());
        clickIndicator(child<QAbstractButton>(speedScreen(), "Option4")); // cant fixed
        settle();
        speedBox("Text3")->setText(radius);
        QAbstractButton* cmdWTSP = child<QAbstractButton>(speedScreen(), "cmdWTSP");
        QVERIFY(cmdWTSP->isEnabled());
        click(cmdWTSP);
        settle();
        QVERIFY(QTest::qWaitForWindowActive(&screen()));
    }

private slots:
    void init() { program_ = std::make_unique<Program>(); }
    void cleanup() { program_.reset(); }

    void startUpState() {
        frmWTSP& s = screen();
        QCOMPARE(s.windowTitle(),
                 QStringLiteral("CALCULATION OF WEIGHTED AVERAGE SPEED AND IT'S EQUILIBRIUM CANT"));
        QCOMPARE(s.size(), QSize(657, 381)); // 9855 x 5715 twips
        QCOMPARE(s.minimumSize(), s.maximumSize());
        QVERIFY(!(s.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(background(&s), QColor(0xC0, 0xC0, 0xC0));
        QStringList items;
        for (int i = 0; i < types()->count(); ++i)
            items << types()->itemText(i);
        QCOMPARE(items, QStringList({"Mail/Express", "Goods Train", "Mixed  Train "}));
        QCOMPARE(types()->currentText(), QString());
        QCOMPARE(listLines(), QStringList());
        QCOMPARE(results(), QStringList(6, QString()));
        // The two keyboard-only buttons lie below the client area.
        for (const char* name : {"Command2", "Command3"})
            QVERIFY2(button(name)->geometry().top() >= s.height(), name);
    }

    // 600 becomes "600." and 612.5 stays; a text that is no number passes as it is.
    void radiusHandedOverByTheSpeedScreen_data() {
        QTest::addColumn<QString>("radius");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "600"
                               << "600.";
        QTest::newRow("one decimal") << "612.5"
                                     << "612.5";
        QTest::newRow("rounded") << "612.456"
                                 << "612.46";
        QTest::newRow("not a number") << "600 m"
                                      << "600 m";
    }
    void radiusHandedOverByTheSpeedScreen() {
        QFETCH(QString, radius);
        QFETCH(QString, shown);
        openFromSpeedScreen(radius);
        QCOMPARE(caption("Label4_0"), shown);
        QVERIFY(speedScreen().isVisible());
    }

    // The first example, entered with the keyboard only, from the first focus,
    // which is in the type of train.
    void keyboardChainAddsOneRow() {
        openFromSpeedScreen(QStringLiteral("600"));
        QCOMPARE(focus(), static_cast<QWidget*>(types()));
        enterRow({"Goods Train", "10", "4000", "60"});
        QCOMPARE(messages(), QStringList());
        QCOMPARE(listLines().size(), 1);
        QCOMPARE(results(), QStringList({"60.", "82.59", "600.", "60.", "60.", "82.59"}));
        QCOMPARE(focus(), static_cast<QWidget*>(types()));
    }

    void workedExamples_data() {
        QTest::addColumn<QList<TrainRowText>>("rows");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("two rows") << QList<TrainRowText>{{"Mail/Express", "10", "1000", "100"},
                                                         {"Goods Train", "20", "4000", "50"}}
                                  << QStringList(
                                         {"57.74", "76.47", "600.", "100.", "50.", "76.47"});
        // An empty number and load count as 0.0001 and so weigh nothing next to the rest.
        QTest::newRow("empty fields")
            << QList<TrainRowText>{{"Goods Train", "10", "4000", "60"}, {"", "", "", "120"}}
            << QStringList({"60.", "82.59", "600.", "120.", "60.", "82.59"});
        // Speeds of 10000 or more never lower the minimum below 10000.
        QTest::newRow("very fast")
            << QList<TrainRowText>{{"X", "1", "1", "10000"}, {"Y", "1", "1", "20000"}}
            << QStringList({"15811.39", "5735147.61", "600.", "20000.", "10000.", "5735147.61"});
    }
    void workedExamples() {
        QFETCH(QList<TrainRowText>, rows);
        QFETCH(QStringList, expected);
        showActive(screen());
        for (const TrainRowText& row : rows)
            addRow(row);
        QCOMPARE(messages(), QStringList());
        QCOMPARE(results(), expected);
        QCOMPARE(listLines().size(), rows.size());
    }

    // Each input stands in its own column, under the input and its heading,
    // all four in sight without scrolling.
    void tableColumnsStandUnderTheirHeadings() {
        showActive(screen());
        addRow({"Goods Train", "10", "4000", "60"});
        addRow({QString(60, 'x'), " 1 ", "", "100"});
        QCOMPARE(listLines(),
                 QStringList({"Goods Train\t10\t4000\t60", QString(60, 'x') + "\t1\t\t100"}));
        QTreeWidget* table = list();
        const char* inputs[] = {"Combo2", "Text1", "Text2", "Text4"};
        const char* headings[] = {"Label1", "Label2", "Label3", "Label5"};
        for (int column = 0; column < 4; ++column) {
            const QRect cell = table->visualRect(table->model()->index(0, column));
            const int left = table->viewport()->mapTo(&screen(), cell.topLeft()).x();
            QWidget* input = child<QWidget>(screen(), inputs[column]);
            QWidget* heading = child<QWidget>(screen(), headings[column]);
            QVERIFY2(std::abs(left - input->x()) <= 2, inputs[column]);
            QVERIFY2(left >= heading->x() - 2 && left < heading->geometry().right(),
                     headings[column]);
            QVERIFY2(table->viewport()->rect().contains(cell.center()), inputs[column]);
        }
        QVERIFY(!table->horizontalScrollBar()->isVisible());
    }

    // A row is selected and removed (REMOVE or the Delete key); the results
    // follow the rows left, and go when none is left.
    void removeTakesARowOut_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("REMOVE") << false;
        QTest::newRow("Delete key") << true;
    }
    void removeTakesARowOut() {
        QFETCH(bool, byKey);
        showActive(screen());
        QVERIFY(!button("cmdREMOVE")->isEnabled());
        addRow({"Mail/Express", "10", "1000", "100"});
        addRow({"Goods Train", "20", "4000", "60 km"});
        addRow({"Goods Train", "20", "4000", "50"});
        QCOMPARE(messages().size(), 2);
        QCOMPARE(details().last(),
                 QStringLiteral("Speed in row 2 (km/h) \"60 km\" is not a number."));
        const auto remove = [&](int row) {
            list()->setCurrentItem(list()->topLevelItem(row));
            QVERIFY(button("cmdREMOVE")->isEnabled());
            if (byKey) {
                list()->setFocus();
                QTest::keyClick(list(), Qt::Key_Delete);
            } else {
                click(button("cmdREMOVE"));
            }
            settle();
        };
        remove(1);
        QCOMPARE(listLines(),
                 QStringList({"Mail/Express\t10\t1000\t100", "Goods Train\t20\t4000\t50"}));
        QCOMPARE(messages().size(), 2);
        QCOMPARE(results(), QStringList({"57.74", "76.47", "600.", "100.", "50.", "76.47"}));
        QVERIFY(!curve::isMarkedStale(child<QLabel>(screen(), "Label10")));
        remove(0);
        remove(0);
        QCOMPARE(listLines(), QStringList());
        QCOMPARE(results(), QStringList({"", "", "600.", "", "", ""}));
    }

    // Every input heading and result shows its unit.
    void units() {
        showActive(screen());
        for (const auto& [name, unit] :
             std::initializer_list<std::pair<const char*, const char*>>{{"Label10", "km/h"},
                                                                        {"Label11", "mm"},
                                                                        {"Label4_0", "m"},
                                                                        {"Label4_1", "km/h"},
                                                                        {"Label4_2", "km/h"}})
            QVERIFY2(unitBeside(child<QLabel>(screen(), name)) == QLatin1String(unit), name);
        QCOMPARE(unitBeside(box("Text5")), QStringLiteral("mm"));
    }

    // What the table shows copies whole, headings first, as tab-separated
    // text and as HTML (Ctrl+C or the table's "Copy table").
    void copyTable() {
        showActive(screen());
        addRow({"Mail/Express", "10", "1000", "100"});
        addRow({"Goods Train", "20", "4000", "50"});
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_C, Qt::ControlModifier);
        const QString tsv = QStringLiteral("Type of train\tNo of trains\tLoad (t)\tSpeed (km/h)\r\n"
                                           "Mail/Express\t10\t1000\t100\r\n"
                                           "Goods Train\t20\t4000\t50\r\n");
        QCOMPARE(program_->desktop.clipboard, tsv);
        QVERIFY(program_->desktop.clipboardHtml.contains("<th>Load (t)</th>"));
        program_->desktop.clipboard.clear();
        const QList<QAction*> actions = list()->actions();
        QCOMPARE(actions.size(), 1);
        QCOMPARE(actions.front()->text(), QStringLiteral("Copy table"));
        actions.front()->trigger();
        QCOMPARE(program_->desktop.clipboard, tsv);
    }

    void failures() {
        showActive(screen());
        // An empty radius: the message at once and nothing listed.
        speedBox("Text3")->setText(QString());
        addRow({"Goods Train", "10", "4000", "60"});
        QCOMPARE(messages(), QStringList({"SOLUTION NOT POSSIBLE"}));
        QCOMPARE(details(),
                 QStringList({"The speed screen's RADIUS (m) is empty; it needs a number."}));
        QCOMPARE(listLines(), QStringList());

        speedBox("Text3")->setText(QStringLiteral("600"));
        addRow({"Goods Train", "10", "4000", "60"});
        const QStringList good = results();
        const auto stale = [&] { return curve::isMarkedStale(child<QLabel>(screen(), "Label10")); };
        QVERIFY(!stale());
        // A speed with a unit stays in the table and fails every ADD until CLEAR
        // (or REMOVE); the results keep their texts, marked stale.
        addRow({"Mail/Express", "10", "1000", "100 km/h"});
        addRow({"Mail/Express", "10", "1000", "100"});
        QCOMPARE(messages().size(), 3);
        QCOMPARE(details().last(),
                 QStringLiteral("Speed in row 2 (km/h) \"100 km/h\" is not a number."));
        QCOMPARE(listLines().size(), 3);
        QCOMPARE(results(), good);
        QVERIFY(stale());
        // CLEAR empties the table and its results; the radius stays.
        click(button("cmdCLEAR"));
        settle();
        QCOMPARE(listLines(), QStringList());
        QCOMPARE(results(), QStringList({"", "", "600.", "", "", ""}));
        addRow({"Mail/Express", "10", "1000", "100"});
        QCOMPARE(messages().size(), 3);
        QCOMPARE(caption("Label10"), QStringLiteral("100."));
        QVERIFY(!stale());

        // A row of 0 trains alone: B = 0.
        click(button("cmdCLEAR"));
        addRow({"Goods Train", "0", "4000", "60"});
        QCOMPARE(messages().size(), 4);
        QCOMPARE(details().last(), QStringLiteral("The trains times their loads add up to 0 t, so "
                                                  "there is no load to weight the speeds with."));
        // A dynamic gauge that is no number.
        click(button("cmdCLEAR"));
        speedBox("Text5")->setText(QStringLiteral(" "));
        addRow({"Goods Train", "10", "4000", "60"});
        QCOMPARE(messages().size(), 5);
        QCOMPARE(messages().last(), QStringLiteral("SOLUTION NOT POSSIBLE"));
        QCOMPARE(details().last(),
                 QStringLiteral("The speed screen's DYN. GAUGE (mm) is empty; it needs a number."));
    }

    // The table holds 100 rows: the 101st is listed and fails until CLEAR.
    void hundredRowsAndOneMore() {
        showActive(screen());
        for (int i = 0; i < 100; ++i)
            addRow({"Goods Train", "1", "1", QString::number(10 + i)});
        QCOMPARE(messages(), QStringList());
        QCOMPARE(caption("Label4_1"), QStringLiteral("109."));
        addRow({"Goods Train", "1", "1", "500"});
        QCOMPARE(listLines().size(), 101);
        QCOMPARE(messages(), QStringList({"SOLUTION NOT POSSIBLE"}));
        QCOMPARE(caption("Label4_1"), QStringLiteral("109."));
    }

    // APPLY writes the speeds without their trailing point and the adopted cant
    // as it stands; before any ADD it changes nothing.
    void applyWritesIntoTheSpeedScreen() {
        openFromSpeedScreen(QStringLiteral("600"));
        const QStringList before = {speedBox("Text1")->text(), speedBox("Text2")->text(),
                                    speedBox("Text15")->text()};
        click(button("Command1"));
        settle();
        QCOMPARE(QStringList({speedBox("Text1")->text(), speedBox("Text2")->text(),
                              speedBox("Text15")->text()}),
                 before);

        addRow({"Mail/Express", "10", "1000", "110"});
        addRow({"Goods Train", "20", "4000", "65"});
        box("Text5")->setText(QStringLiteral(" 90.50 "));
        click(button("Command1"));
        settle();
        QCOMPARE(QStringList({speedBox("Text1")->text(), speedBox("Text2")->text(),
                              speedBox("Text15")->text()}),
                 QStringList({"110", "65", "90.5"}));
        QVERIFY(screen().isActiveWindow()); // the speed screen is not brought forward
        QCOMPARE(messages(), QStringList());
    }

    // PRINT writes the report byte for byte as the core's golden file.
    void printWritesTheReport() {
        InTemporaryFolder folder;
        openFromSpeedScreen(QStringLiteral("600"));
        addRow({"Mail/Express", "10", "1000", "100"});
        addRow({"Goods Train", "20", "4000", "50"});
        click(button("Command4"));
        settle();
        QCOMPARE(messages(), QStringList());
        QCOMPARE(fileBytes(folder.path("OUTPUT")),
                 fileBytes(QStringLiteral(TEST_DATA_DIR "/weighted_two_rows.txt")));
        if (QWidget* report = program_->navigation.find(QStringLiteral("frmMain")))
            QVERIFY(report->isVisible());
    }

    // A report that cannot be written says which file and why, and leaves what
    // stood under the name.
    void printFailureNamesTheFile() {
        InTemporaryFolder folder;
        QVERIFY(QDir(folder.path(QString())).mkpath(QStringLiteral("OUTPUT/inside")));
        showActive(screen());
        addRow({"Goods Train", "10", "4000", "60"});
        click(button("Command4"));
        settle();
        QCOMPARE(messages().size(), 1);
        QVERIFY2(messages().value(0).contains(QDir(folder.path(QString())).filePath("OUTPUT")),
                 qPrintable(messages().value(0)));
        QVERIFY(QFileInfo(folder.path("OUTPUT/inside")).isDir());
        QVERIFY(!program_->navigation.find(QStringLiteral("frmMain")));
    }

    // CLOSE hides the screen with its contents; the speed screen's button shows
    // it again as it was, with the radius rewritten.
    void closeKeepsTheContents() {
        openFromSpeedScreen(QStringLiteral("600"));
        addRow({"Goods Train", "10", "4000", "60"});
        click(button("Command5"));
        settle();
        QVERIFY(!screen().isVisible());
        openFromSpeedScreen(QStringLiteral("612.5"));
        QCOMPARE(listLines().size(), 1);
        QCOMPARE(results(), QStringList({"60.", "82.59", "612.5", "60.", "60.", "82.59"}));
    }

    // The focus starts in the first input, so the first Enter moves on to the
    // number of trains and opens nothing; "MINIMUM RADIUS" and "BACK" stay
    // reachable with the keyboard (Shift+Tab, then Enter or Space).
    void keyboardOnlyButtons() {
        openFromSpeedScreen(QStringLiteral("600"));
        QCOMPARE(focus(), static_cast<QWidget*>(types()));
        pressEnter();
        QCOMPARE(focus(), static_cast<QWidget*>(box("Text1")));
        QVERIFY(!program_->navigation.find(QStringLiteral("frmMINRAD")));
        types()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(focus(), Qt::Key_Backtab);
        QTest::keyClick(focus(), Qt::Key_Backtab);
        QCOMPARE(focus(), static_cast<QWidget*>(button("Command2")));
        pressEnter();
        QWidget* minimumRadius = program_->navigation.find(QStringLiteral("frmMINRAD"));
        QVERIFY(minimumRadius && minimumRadius->isVisible());
        QVERIFY(screen().isVisible());

        showActive(screen());
        QTest::keyClick(focus(), Qt::Key_Tab);
        QCOMPARE(focus(), static_cast<QWidget*>(button("Command3")));
        QTest::keyClick(focus(), Qt::Key_Space);
        settle();
        QVERIFY(QTest::qWaitForWindowActive(&speedScreen()));
    }
};

CURVE_SCREEN_TEST_MAIN(WeightedSpeedScreen)
#include "frmWTSP_screen_test.moc"
