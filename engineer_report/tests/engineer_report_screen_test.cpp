// "Export report..." on every calculator screen, driven by control names: the
// worked examples exported as PDF and read back with pdftotext, every input,
// result and table row with the texts the screen shows; the header and page
// numbers on every page; HTML; and the exports that must be refused.
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidget>

#include "calculators/min_radius/frmMINRAD.h"
#include "calculators/speed/frmMPS.h"
#include "calculators/transition/frmTL.h"
#include "calculators/vertical_curve/frmVERTCU.h"
#include "calculators/weighted_speed/frmWTSP.h"
#include "engineer_report/export_report_qt.h"
#include "platform/logged_in_user.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;

namespace {

// A line of the report: a name, then the screen's text, then the unit.
struct Line {
    // The label printed in the report; its words are the first tokens of the expected PDF line.
    const char* name;
    const char* control; // the screen's control that shows the value
    // An empty unit adds no tokens, so the line must end with the value.
    const char* unit;
};

// The PDF is read back with poppler's pdftotext, where the system has it (not
// on Windows): without it a test checks only that a PDF was written.
bool canReadPdfText() {
    // Looks for pdftotext on the search path; an empty result means the PDF's text cannot be read
    // back.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// A file that cannot be opened counts as no PDF; otherwise its first five bytes must be the PDF
// signature.
bool isPdf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

// "-layout" keeps each table row's cells on one text line, and "-" writes the text to standard
// output. Any failure, or a run longer than 60 s, gives an empty string, which checkPdf rejects.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Splitting on runs of whitespace makes comparisons ignore spacing: "0 deg   00 min" becomes 0,
// deg, 00, min.
QStringList tokens(const QString& line) {
    return line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The rows of a table list, each as its cells' texts side by side.
QStringList treeRows(QTreeWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < item->columnCount(); ++c)
            cells << item->text(c);
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

} // namespace

// Each test gets a new Program and temporary folder from init, and cleanup drops both.
class EngineerReportScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;
    std::unique_ptr<QTemporaryDir> dir_;
    // The logged-in user the screens are given; its name must appear on the report's "User" line.
    curve::LoggedInUser user_{QStringLiteral("engineer")};

    template <class Screen> Screen& show() { return program_->screens->show<Screen>(); }
    // Reads a value the way the screen shows it, trimmed; a control that is neither a line edit
    // nor a label aborts the whole run with qFatal.
    QString text(QWidget& screen, const char* name) {
        QObject* control = screen.findChild<QObject*>(QString::fromLatin1(name));
        if (auto* box = qobject_cast<QLineEdit*>(control))
            return box->text().trimmed();
        if (auto* label = qobject_cast<QLabel*>(control))
            return label->text().trimmed();
        qFatal("no control %s", name);
    }
    QString path(const QString& name) { return dir_->filePath(name); }

    // Presses "Export report..." answering the name and the file.
    void exportFrom(QWidget& screen, const QString& file,
                    const QString& name = QStringLiteral("T-1")) {
        // The answers are queued before the click because the export asks for them during the
        // click: first the curve name, then the file.
        program_->desktop.inputAnswers.push_back(name);
        program_->desktop.fileAnswers.push_back(file);
        click(child<QPushButton>(screen, curve::kExportReportButton));
        // Lets pending events run so the file is written before anything is checked.
        settle();
    }

    // Every line and every row of `rows` (the screen's list lines) in the
    // PDF's text, with the texts of the screen; the title block and page numbers.
    void checkPdf(QWidget& screen, const QString& file, const std::vector<Line>& lines,
                  const QStringList& rows) {
        // A message at this point means the export was refused or failed, and the message texts
        // explain the failure.
        QVERIFY2(program_->desktop.messages.empty(),
                 qPrintable(program_->desktop.messageTexts().join(QLatin1Char('\n'))));
        QVERIFY2(isPdf(file), qPrintable(file));
        if (!canReadPdfText())
            QSKIP("pdftotext is not on this system: the PDF was written, its text is not read back");
        const QString pdf = pdfText(file);
        QVERIFY2(!pdf.isEmpty(), qPrintable(file));
        const QStringList pdfLines = pdf.split(QLatin1Char('\n'));
        std::vector<QStringList> pdfTokens;
        for (const QString& l : pdfLines)
            pdfTokens.push_back(tokens(l));
        // A PDF line matches only when its tokens equal `wanted` exactly, with nothing extra, so
        // name, value and unit must stand alone on one line.
        auto hasLine = [&](const QStringList& wanted) {
            return std::find(pdfTokens.begin(), pdfTokens.end(), wanted) != pdfTokens.end();
        };
        for (const Line& line : lines) {
            // For example "Maximum permissible speed", "102" and "km/h" give the tokens Maximum,
            // permissible, speed, 102, km/h.
            QStringList wanted = tokens(QString::fromLatin1(line.name)) +
                                 tokens(text(screen, line.control)) +
                                 tokens(QString::fromLatin1(line.unit));
            QVERIFY2(hasLine(wanted),
                     qPrintable(wanted.join(QLatin1Char(' ')) + "\n" + pdf.left(3000)));
        }
        for (const QString& row : rows)
            QVERIFY2(hasLine(tokens(row)), qPrintable(row));
        // "T-1" is the name exportFrom answers by default; "engineer" comes from user_.
        QVERIFY(hasLine({QStringLiteral("Curve"), QStringLiteral("T-1")}));
        QVERIFY(hasLine({QStringLiteral("User"), QStringLiteral("engineer")}));
        // Only the first page's number is checked here; everyPageHasTheHeaderAndItsNumber checks
        // every page.
        QVERIFY(pdf.contains(QStringLiteral("page 1 of ")));
    }

private slots:
    void init() {
        program_ = std::make_unique<Program>();
        // Gives the screens the user whose name ends up in the title block.
        program_->screens->provide(user_);
        // A fresh folder for each test, so files from one test never satisfy another.
        dir_ = std::make_unique<QTemporaryDir>();
    }
    // ENGINEER_REPORT_KEEP=<folder> keeps the exported files there to look at.
    void cleanup() {
        const QString keep = qEnvironmentVariable("ENGINEER_REPORT_KEEP");
        if (!keep.isEmpty()) {
            QDir().mkpath(keep);
            // Each copy is prefixed with the test's name, so files named alike in different tests
            // do not overwrite each other.
            for (const QFileInfo& file : QDir(dir_->path()).entryInfoList(QDir::Files))
                QFile::copy(file.filePath(), keep + QLatin1Char('/') +
                                                 QString::fromLatin1(QTest::currentTestFunction()) +
                                                 QLatin1Char('-') + file.fileName());
        }
        // The folder is deleted along with dir_, so the copies above must be made first.
        program_.reset();
        dir_.reset();
    }

    // The button is on every calculator screen, whole inside its window and
    // clear of every other control.
    void buttonOnEveryScreen() {
        QWidget* screens[] = {&show<frmMPS>(), &show<frmMINRAD>(), &show<frmWTSP>(),
                              &show<frmVERTCU>(), &show<frmTL>()};
        for (QWidget* screen : screens) {
            auto* button = child<QPushButton>(*screen, curve::kExportReportButton);
            QVERIFY2(button->isVisible(), qPrintable(screen->objectName()));
            QCOMPARE(button->text(), QStringLiteral("Export report..."));
            // The button's rectangle in the screen's coordinates, to compare with the screen's own
            // rectangle.
            const QRect place(button->mapTo(screen, QPoint(0, 0)), button->size());
            QVERIFY2(screen->rect().contains(place), qPrintable(screen->objectName()));
            for (QWidget* other : screen->findChildren<QWidget*>()) {
                // Geometries are compared only between siblings, since a geometry is in its
                // parent's coordinates; an ancestor always contains the button and is skipped.
                if (other == button || !other->isVisible() || other->isAncestorOf(button) ||
                    other->parentWidget() != button->parentWidget())
                    continue;
                QVERIFY2(!other->geometry().intersects(button->geometry()),
                         qPrintable(screen->objectName() + QLatin1Char(' ') + other->objectName()));
            }
        }
    }

    void speedWorkedExample() {
        auto& screen = show<frmMPS>();
        // Calculates with the screen's initial inputs.
        click(child<QPushButton>(screen, "cmdCALCULATE"));
        QCOMPARE(text(screen, "Text16"), QStringLiteral("102"));
        exportFrom(screen, path(QStringLiteral("speed.pdf")));
        checkPdf(screen, path(QStringLiteral("speed.pdf")),
                 {{"Radius", "Text3", "m"},
                  {"Dynamic gauge", "Text5", "mm"},
                  {"Cant gradient, limiting, 1 in", "Text14", ""},
                  {"Maximum permissible speed", "Text16", "km/h"},
                  {"Cant", "Text17", "mm"},
                  {"Transition length, desirable", "Text18", "m"},
                  {"Transition length, minimum", "Text19", "m"},
                  {"Cant deficiency", "Text20", "mm"},
                  {"Cant excess", "Text21", ""}},
                 {});
        // The name is remembered for the next export.
        exportFrom(screen, path(QStringLiteral("again.pdf")), QStringLiteral("T-2"));
        // The second name prompt was offered "T-1", the name given the first time, although "T-2"
        // was then answered.
        QCOMPARE(program_->desktop.inputInitials.last(), QStringLiteral("T-1"));
    }

    void minimumRadiusWorkedExample() {
        auto& screen = show<frmMINRAD>();
        // 130 km/h gives a minimum radius of 1163 m, as in the unit test's worked example.
        child<QLineEdit>(screen, "Text16")->setText(QStringLiteral("130"));
        click(child<QPushButton>(screen, "cmdCALCULATE"));
        QCOMPARE(text(screen, "Text3"), QStringLiteral("1163"));
        exportFrom(screen, path(QStringLiteral("minrad.pdf")));
        checkPdf(screen, path(QStringLiteral("minrad.pdf")),
                 {{"Maximum permissible speed", "Text16", "km/h"},
                  {"Goods train speed (min)", "Text2", "km/h"},
                  {"Minimum radius", "Text3", "m"},
                  {"Cant", "Text17", "mm"},
                  {"Cant deficiency", "Text20", "mm"},
                  {"Transition length, desirable", "Text18", "m"},
                  {"Transition length, minimum", "Text19", "m"}},
                 {});
    }

    void weightedSpeedWorkedExample() {
        show<frmMPS>();
        auto& screen = show<frmWTSP>();
        // Each row is the train type, then three numbers, typed into the boxes below and added
        // with cmdADD.
        const QStringList rows[] = {{"Mail/Express", "10", "1000", "100"},
                                    {"Goods Train", "20", "4000", "50"}};
        for (const QStringList& row : rows) {
            child<QComboBox>(screen, "Combo2")->setEditText(row[0]);
            child<QLineEdit>(screen, "Text1")->setText(row[1]);
            child<QLineEdit>(screen, "Text2")->setText(row[2]);
            child<QLineEdit>(screen, "Text4")->setText(row[3]);
            click(child<QPushButton>(screen, "cmdADD"));
        }
        // The unit test expects the same 57.74 for these numbers.
        QCOMPARE(text(screen, "Label10"), QStringLiteral("57.74"));
        exportFrom(screen, path(QStringLiteral("weighted.pdf")));
        checkPdf(screen, path(QStringLiteral("weighted.pdf")),
                 {{"Radius", "Label4_0", "m"},
                  {"Weighted speed", "Label10", "km/h"},
                  {"Equilibrium cant", "Label11", "mm"},
                  {"Adopted cant", "Text5", "mm"},
                  {"Maximum speed", "Label4_1", "km/h"},
                  {"Minimum speed", "Label4_2", "km/h"}},
                 treeRows(child<QTreeWidget>(screen, "lstINPUT")));
    }

    void verticalCurveWorkedExample() {
        auto& screen = show<frmVERTCU>();
        // Runs with the screen's initial inputs, which give five stations.
        click(child<QPushButton>(screen, "cmdRUN"));
        const QStringList rows = listLines(child<QListWidget>(screen, "List1"));
        QCOMPARE(rows.size(), 5);
        exportFrom(screen, path(QStringLiteral("vertical.pdf")));
        checkPdf(screen, path(QStringLiteral("vertical.pdf")),
                 {{"Rising gradient, 1 in", "Text1", ""},
                  {"Falling gradient, 1 in", "Text2", ""},
                  {"Chainage of the point of intersection", "Text3", "m"},
                  {"RL of the point of intersection", "Text4", "m"},
                  {"Radius", "Text15", "m"},
                  {"Chain interval", "txtCHORD", "m"},
                  {"Length of curve", "Label13", "m"}},
                 rows);

        // HTML: the same rows, each cell in a cell of its own, and the plot.
        exportFrom(screen, path(QStringLiteral("vertical.html")));
        const QString html = QString::fromUtf8(fileBytes(path(QStringLiteral("vertical.html"))));
        // The last station's chainage and length from start, each in a right-aligned cell of its
        // own.
        QVERIFY(html.contains(
            QStringLiteral("<td align=\"right\" nowrap><tt>1030.0</tt></td><td align=\"right\" "
                           "nowrap><tt>59.999</tt></td>")));
        // The plot is embedded in the HTML as PNG data rather than written as a separate file.
        QVERIFY(html.contains(QStringLiteral("src=\"data:image/png;base64,")));
    }

    void transitionWorkedExamples_data() {
        QTest::addColumn<bool>("intersection");
        QTest::newRow("curve start") << false;
        QTest::newRow("intersection") << true;
    }
    void transitionWorkedExamples() {
        QFETCH(bool, intersection);
        auto& screen = show<frmTL>();
        if (intersection) {
            // Places the curve by its intersection at 1000 m instead of by its start.
            clickIndicator(child<QAbstractButton>(screen, "Option1"));
            child<QLineEdit>(screen, "Text4")->setText(QStringLiteral("1000"));
        }
        click(child<QPushButton>(screen, "cmdRUN"));
        const QStringList rows = listLines(child<QListWidget>(screen, "List1"));
        // Placing by the intersection lists one row more.
        QCOMPARE(rows.size(), intersection ? 11 : 10);
        exportFrom(screen, path(QStringLiteral("transition.pdf")));
        std::vector<Line> lines = {{"Transition length", "Text1", "m"},
                                   {"Radius of the curve", "Text2", "m"},
                                   {"Deviation angle", "Text3", "degrees"},
                                   {"Chain interval", "txtCHORD", "m"},
                                   {"Shift", "Label11", ""},
                                   {"Length of circular portion", "Label13", "m"},
                                   {"Chainage of end of the curve", "Label7", "m"}};
        // Both chainages are checked in either case, one read from Text4 and the other from Text5.
        lines.push_back({"Chainage of the point of intersection", "Text4", "m"});
        lines.push_back({"Chainage of the start of the curve", "Text5", "m"});
        checkPdf(screen, path(QStringLiteral("transition.pdf")), lines, rows);
    }

    // A long table: every page repeats the column header and says which page
    // of how many it is.
    void everyPageHasTheHeaderAndItsNumber() {
        auto& screen = show<frmVERTCU>();
        // A chain interval of 0.1 m gives 601 rows, one more than 600 intervals, which is enough
        // to fill several pages.
        child<QLineEdit>(screen, "txtCHORD")->setText(QStringLiteral("0.1"));
        click(child<QPushButton>(screen, "cmdRUN"));
        const QStringList rows = listLines(child<QListWidget>(screen, "List1"));
        QCOMPARE(rows.size(), 601);
        exportFrom(screen, path(QStringLiteral("long.pdf")));
        QVERIFY(program_->desktop.messages.empty());
        QVERIFY(isPdf(path(QStringLiteral("long.pdf"))));
        if (!canReadPdfText())
            QSKIP("pdftotext is not on this system: the PDF was written, its text is not read back");
        const QStringList pages =
            pdfText(path(QStringLiteral("long.pdf"))).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QVERIFY(pages.size() > 5);
        const int n = static_cast<int>(pages.size());
        for (int i = 0; i < n; ++i) {
            QVERIFY2(pages[i].contains(QStringLiteral("LENGTH FROM START")), qPrintable(pages[i]));
            // n is the counted number of pages, so every page must state the true total.
            QVERIFY2(pages[i].contains(QStringLiteral("page %1 of %2").arg(i + 1).arg(n)),
                     qPrintable(pages[i]));
        }
        // Rows may sit on any page, so the pages are searched together.
        const QString all = pages.join(QLatin1Char('\n'));
        std::vector<QStringList> pdfTokens;
        for (const QString& l : all.split(QLatin1Char('\n')))
            pdfTokens.push_back(tokens(l));
        for (const QString& row : rows)
            QVERIFY2(std::find(pdfTokens.begin(), pdfTokens.end(), tokens(row)) != pdfTokens.end(),
                     qPrintable(row));
    }

    // Nothing calculated, results left from other inputs, or a calculation
    // that fails: a message says why, and neither name nor file is asked.
    void refusals() {
        auto& speed = show<frmMPS>();
        // Exporting with nothing calculated shows the stale-results message.
        exportFrom(speed, path(QStringLiteral("x.pdf")));
        QCOMPARE(program_->desktop.messageTexts(),
                 QStringList{QString::fromLatin1(curve::kReportStaleMessage)});

        auto& transition = show<frmTL>();
        click(child<QPushButton>(transition, "cmdRUN"));
        // Changing an input after the run leaves the shown results stale.
        child<QLineEdit>(transition, "Text1")->setText(QStringLiteral("100"));
        program_->desktop.messages.clear();
        exportFrom(transition, path(QStringLiteral("x.pdf")));
        QCOMPARE(program_->desktop.messageTexts(),
                 QStringList{QString::fromLatin1(curve::kReportStaleMessage)});

        // An input that is not a number makes the calculation fail, which gives the not-calculated
        // message.
        child<QLineEdit>(transition, "Text1")->setText(QStringLiteral("ninety"));
        program_->desktop.messages.clear();
        exportFrom(transition, path(QStringLiteral("x.pdf")));
        QCOMPARE(program_->desktop.messageTexts(),
                 QStringList{QString::fromLatin1(curve::kReportNotCalculatedMessage)});
        // No name was asked in any of the three refusals, and no file was written.
        QVERIFY(program_->desktop.inputPrompts.isEmpty());
        QVERIFY(!QFile::exists(path(QStringLiteral("x.pdf"))));
    }

    // A file that cannot be written: the message names it and the reason, and
    // an earlier file of that name is left as it was.
    void unwritableFolder() {
        auto& screen = show<frmVERTCU>();
        click(child<QPushButton>(screen, "cmdRUN"));
        const QString folder = path(QStringLiteral("locked"));
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("/old.pdf");
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        if (!makeUnwritable(folder))
            QSKIP("no folder can be made unwritable here");
        exportFrom(screen, file);
        // Write access is restored before the checks, so the folder can still be removed even if a
        // check fails.
        makeWritable(folder);
        QCOMPARE(program_->desktop.messages.size(), std::size_t{1});
        QVERIFY(program_->desktop.messageTexts().first().contains(file));
        // The earlier file keeps its bytes.
        QCOMPARE(fileBytes(file), QByteArray("earlier"));
    }
};

// The test is run by the platform's screen-test main.
CURVE_SCREEN_TEST_MAIN(EngineerReportScreens)
#include "engineer_report_screen_test.moc"
