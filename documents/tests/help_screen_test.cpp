// The three help screens: the help viewer with its key words and search, the
// speed screen's guide and the note on restricted transitions.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

#include "documents/FRMHTLMPS.h"
#include "documents/HLPMPS.h"
#include "documents/frmHELP.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;

namespace {

// The thirty headings the viewer's text must contain, in this order. Each is matched against a
// whole paragraph, so spacing such as the double space in "Tangent  points" or the space before a
// colon must stand in the text exactly as written here.
const char* const kHeadings[] = {
    "Radius or degree of curve:",
    "Max. Degree of curves:",
    "Cant or Super Elevation :",
    "Equilibrium Cant and Equilibrium Speed:",
    "Maximum Cant:",
    "Cant deficiency :",
    "Cant excess:",
    "Maximum permissible speed of the curve:",
    "Transition curve:",
    "Rate of change of cant deficiency rcd :",
    "Rate of change of cant rca:",
    "Cant gradient:",
    "Safe speed on curves: fully transitioned curves",
    "Non-transitioned curves with cant on virtual transition:",
    "Non-transitioned curves with no cant provided:",
    "Length of transition curve and setting out transitions:",
    "Length of transitions in case of simple curve:",
    "Length of transition in case of compound curves:",
    "Length of transition in case of reverse curve:",
    "Laying transition length of curve:",
    "Inspection of curves:",
    "Curve Board:",
    "Rail posts indicating Tangent  points:",
    "Indication of cant  and versine on rail:",
    "Check rails on curves:",
    "Gauge widening:",
    "Wear on outer rail of curves:",
    "Criteria for realignment of a curve:",
    "Vertical curves",
    "Length of vertical curve:",
};

// Creates or truncates the file, then writes the bytes. If the file cannot be opened, QVERIFY
// fails the running test and returns from this helper.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList entries(QListWidget* list) {
    QStringList words;
    for (int i = 0; i < list->count(); ++i)
        words << list->item(i)->text();
    return words;
}

// Gives one string per QTextBlock, that is per paragraph, so a heading is found only when it
// stands as a paragraph of its own.
QStringList blocks(const QTextDocument* document) {
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

} // namespace

// Each test gets a new Program and a new temporary folder, made in init and dropped in cleanup, so
// key-word files and screen state do not carry over between tests.
class HelpScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;
    std::unique_ptr<QTemporaryDir> folder_;
    // The working directory from before the test. It is kept because loading the key words makes
    // the program's folder the working directory.
    QString previousFolder_;

    // Shows the viewer through the program's screen registry. After the CLOSE button, a second
    // call returns the same object; after a close through the frame, it returns a new one.
    frmHELP& help() { return program_->screens->show<frmHELP>(); }
    QTextEdit* text(frmHELP& screen) { return child<QTextEdit>(screen, "RichTextBox1"); }
    QListWidget* list(frmHELP& screen) { return child<QListWidget>(screen, "List1"); }
    // Picks a key word the way a user does, by clicking its entry. The word must be in the list
    // exactly, or the test fails with the word as its message.
    void choose(frmHELP& screen, const QString& word) {
        QListWidget* words = list(screen);
        const QList<QListWidgetItem*> found = words->findItems(word, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(word));
        // The click goes to the item's visible rectangle, so the item is scrolled into view first;
        // otherwise the point could fall outside the viewport and the click would miss.
        words->scrollToItem(found.front());
        QTest::mouseClick(words->viewport(), Qt::LeftButton, {},
                          words->visualItemRect(found.front()).center());
        settle();
    }
    // The QPointer becomes null when the widget is deleted, so this checks that the close
    // destroyed the screen rather than only hiding it.
    void closeThroughFrame(QWidget& screen) {
        QPointer<QWidget> guard = &screen;
        screen.close();
        settle();
        QVERIFY(!guard);
    }

private slots:
    // The key-word file uses CRLF line ends. "rca, rcd" is two fields on one line, and the quoted
    // field keeps its comma, so the six lines give the seven entries checked at 150.
    void init() {
        program_ = std::make_unique<Program>();
        folder_ = std::make_unique<QTemporaryDir>();
        previousFolder_ = QDir::currentPath();
        program_->desktop.folder = folder_->path();
        writeFile(folder_->filePath("help2.txt"),
                  "Cant\r\nrca, rcd\r\n\"Gauge widening, check\"\r\nTang\r\nVERSINE\r\n"
                  "Maximum Cant\r\n");
    }
    // The program goes first, so its screens are gone before the folder is. The working directory
    // is restored before the folder is removed, since the program had made that folder current.
    void cleanup() {
        program_.reset();
        QDir::setCurrent(previousFolder_);
        folder_.reset();
    }

    void viewerShowsThe30SectionsInOneBoldSansSerifFace() {
        frmHELP& screen = help();
        QCOMPARE(screen.windowTitle(), QStringLiteral("HELP"));
        QCOMPARE(child<QPushButton>(screen, "Command1")->text(), QStringLiteral("CLOSE"));
        QCOMPARE(child<QPushButton>(screen, "Command2")->text(), QStringLiteral("PRINT"));
        QVERIFY(!child<QLineEdit>(screen, "Text1")->isVisible());
        // The list and the text box take their background from the tooltip colours of the screen's
        // palette; the list takes its text colour from there too.
        const QColor tooltip = screen.palette().color(QPalette::ToolTipBase);
        QCOMPARE(background(list(screen), QPalette::Base), tooltip);
        QCOMPARE(list(screen)->palette().color(QPalette::Text),
                 screen.palette().color(QPalette::ToolTipText));
        QCOMPARE(background(text(screen), QPalette::Base), tooltip);

        // Every heading is a paragraph of its own, in this order, each followed by text.
        const QStringList paragraphs = blocks(text(screen)->document());
        // Each search starts just past the last heading found, beginning at 0, so every heading
        // must come after the one before it. The paragraph after each heading must be longer than
        // 40 characters, which rules out another heading; value() gives an empty string past the
        // end, so a heading at the very end also fails.
        qsizetype at = -1;
        for (const char* heading : kHeadings) {
            const qsizetype next = paragraphs.indexOf(QString::fromLatin1(heading), at + 1);
            QVERIFY2(next > at, heading);
            QVERIFY2(paragraphs.value(next + 1).size() > 40, heading);
            at = next;
        }
        for (QTextBlock block = text(screen)->document()->begin(); block.isValid();
             block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                QVERIFY2(format.fontWeight() >= QFont::Bold, qPrintable(it.fragment().text()));
                QCOMPARE(format.fontFamilies().toStringList(), QStringList{"Arial"});
                QCOMPARE(format.fontStyleHint(), QFont::SansSerif);
            }
        }
    }

    void keyWordsAreReadFromTheFileAsFields() {
        frmHELP& screen = help();
        QCOMPARE(entries(list(screen)), QStringList({"Cant", "rca", "rcd", "Gauge widening, check",
                                                     "Tang", "VERSINE", "Maximum Cant"}));
        // Loading the key words makes the program's folder the working directory.
        QCOMPARE(QDir::current().canonicalPath(), QDir(folder_->path()).canonicalPath());
    }

    void withoutTheKeyWordFileTheListIsEmptyAndTheTextShown() {
        QFile::remove(folder_->filePath("help2.txt"));
        frmHELP& screen = help();
        // With no file, the list is empty and no message is shown, unlike the refused files in the
        // next test.
        QCOMPARE(list(screen)->count(), 0);
        QVERIFY(text(screen)->toPlainText().startsWith("Radius or degree of curve:"));
        QVERIFY(program_->desktop.messages.empty());
        // The reader starts at the top of the text, not at its end.
        QCOMPARE(text(screen)->textCursor().position(), 0);
    }

    // A key-word file far too large for a list, or one that is not text, is
    // refused with a message naming it; the help text is shown all the same.
    void aLargeOrBinaryKeyWordFileIsRefused() {
        // Each line is six bytes, so the file is 120000 bytes.
        QByteArray large = QByteArray("Cant\r\n").repeated(20000); // 120 KB of words
        // The explicit length keeps the embedded zero bytes, which would otherwise end the C
        // string early.
        QByteArray binary("Cant\r\n\x7F"
                          "ELF\x02\x01\x01\x00\x00junk",
                          18);
        // Each case rewrites the file, clears the earlier messages and opens the viewer. It then
        // closes the viewer through the frame, so the next pass reads the file again instead of
        // reusing the list.
        for (const QByteArray& bytes : {large, binary}) {
            writeFile(folder_->filePath("help2.txt"), bytes);
            program_->desktop.messages.clear();
            frmHELP& screen = help();
            QCOMPARE(list(screen)->count(), 0);
            QVERIFY(text(screen)->toPlainText().startsWith("Radius or degree of curve:"));
            QCOMPARE(program_->desktop.messages.size(), size_t{1});
            const QString message = program_->desktop.messages[0].text;
            QVERIFY2(message.contains(QFileInfo(folder_->filePath("help2.txt")).absoluteFilePath()),
                     qPrintable(message));
            QVERIFY2(message.contains(bytes == large ? "bytes" : "not text"), qPrintable(message));
            closeThroughFrame(screen);
        }
    }

    // The file changes after the first opening. CLOSE only hides the screen, so the same object
    // comes back with the seven old words; a new viewer reads the one-word file only after the
    // frame close has destroyed the old one.
    void closeKeepsTheListAndAFrameCloseReadsItAgain() {
        frmHELP& screen = help();
        writeFile(folder_->filePath("help2.txt"), "Curve Board\r\n");
        click(child<QPushButton>(screen, "Command1"));
        QVERIFY(!screen.isVisible());
        QCOMPARE(&help(), &screen);
        QVERIFY(screen.isVisible());
        QCOMPARE(list(screen)->count(), 7);
        closeThroughFrame(screen);
        QCOMPARE(entries(list(help())), QStringList({"Curve Board"}));
    }

    // The search ignores case and matches only whole words, so "VERSINE" selects the text's
    // "versine" and passes over the earlier "versines". The expected start comes from a
    // case-insensitive \b expression run over the same plain text.
    void choosingAKeyWordSelectsItsFirstWholeWordMatch() {
        frmHELP& screen = help();
        QTextEdit* box = text(screen);
        choose(screen, "VERSINE");
        QCOMPARE(child<QLineEdit>(screen, "Text1")->text(), QStringLiteral("VERSINE"));
        const QTextCursor found = box->textCursor();
        QCOMPARE(found.selectedText(), QStringLiteral("versine"));
        // The first whole word from the start of the text ("versines" comes earlier).
        const QString all = box->toPlainText();
        QVERIFY(all.indexOf(QStringLiteral("versines")) < found.selectionStart());
        QCOMPARE(found.selectionStart(),
                 static_cast<int>(all.indexOf(QRegularExpression(
                     QStringLiteral("\\bversine\\b"), QRegularExpression::CaseInsensitiveOption))));
        QCOMPARE(screen.focusWidget(), box);
        QVERIFY(box->cursorRect().intersects(box->viewport()->rect()));

        // A phrase that does not occur leaves the selection; a later one is scrolled into view.
        choose(screen, "Gauge widening, check");
        QCOMPARE(box->textCursor().selectionStart(), found.selectionStart());
        choose(screen, "Maximum Cant");
        QCOMPARE(box->textCursor().selectedText().toLower(), QStringLiteral("maximum cant"));
        QVERIFY(box->cursorRect().intersects(box->viewport()->rect()));
        QVERIFY(box->verticalScrollBar()->value() > 0);
    }

    void aWordThatIsOnlyPartOfLongerWordsChangesNothing() {
        frmHELP& screen = help();
        QTextEdit* box = text(screen);
        // "Cant" stands as a whole word, so this choice makes the selection that the next choice
        // must leave untouched.
        choose(screen, "Cant");
        const QTextCursor before = box->textCursor();
        QCOMPARE(before.selectedText(), QStringLiteral("Cant"));
        choose(screen, "Tang"); // only in "Tangent" and "tangent"
        QCOMPARE(box->textCursor().selectionStart(), before.selectionStart());
        QCOMPARE(box->textCursor().selectionEnd(), before.selectionEnd());
        QVERIFY(program_->desktop.messages.empty());
    }

    void everySuppliedKeyWordOccursInTheText() {
        // The data folder points at the project's resources, so the list holds the shipped key
        // words, at least 20 of them.
        program_->desktop.dataFolderPath = QStringLiteral(TEST_DATA_DIR "/../../../resources");
        frmHELP& screen = help();
        QVERIFY(list(screen)->count() >= 20);
        for (const QString& word : entries(list(screen))) {
            text(screen)->moveCursor(QTextCursor::Start);
            choose(screen, word);
            QVERIFY2(text(screen)->textCursor().selectedText().compare(word, Qt::CaseInsensitive) ==
                         0,
                     qPrintable(word));
        }
    }

    void printPrintsAnImageOfTheScreen() {
        frmHELP& screen = help();
        click(child<QPushButton>(screen, "Command2"));
        QCOMPARE(program_->desktop.printedScreens.size(), size_t{1});
        QVERIFY(program_->desktop.messages.empty());
    }

    void speedScreenGuideHasItsStructureOnPeach() {
        HLPMPS& guide = program_->screens->show<HLPMPS>();
        QCOMPARE(guide.windowTitle(), QStringLiteral("HELP"));
        auto* box = child<QTextEdit>(guide, "RichTextBox1");
        QCOMPARE(background(box, QPalette::Base), QColor(255, 224, 192));
        QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(box->textCursor().position(), 0);
        const QStringList paragraphs = blocks(box->document());
        QVERIFY(paragraphs.value(0).contains("solves"));
        QVERIFY(paragraphs.value(1).contains("four sections"));
        // The first two paragraphs are the introduction, so the headings are searched from
        // paragraph 2 on, each after the one before. The double space in "d)  CANT" must match
        // exactly.
        qsizetype at = 1;
        for (const char* heading :
             {"1. INPUT SECTION :", "2. OPTION SECTION :", "a) Gauge selection",
              "b) Route selection", "c) Transition Length", "d)  CANT",
              "CANT BASED ON WEIGHTED AVERAGE SPEED :", "e) RADIUS :"}) {
            const qsizetype next = paragraphs.indexOf(QString::fromLatin1(heading), at + 1);
            QVERIFY2(next > at, heading);
            at = next;
        }
    }

    void transitionNoteLetterForLetter() {
        FRMHTLMPS& note = program_->screens->show<FRMHTLMPS>();
        QCOMPARE(note.windowTitle(), QStringLiteral("Form3"));
        auto* box = child<QPlainTextEdit>(note, "Text1");
        QCOMPARE(background(box, QPalette::Base), QColor(255, 224, 192));
        // Splitting on '\n' gives 9 pieces, and the last one is empty, so the text ends with a
        // line break.
        const QStringList lines = box->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines[0], QStringLiteral("At locations where due to limited space , the length "
                                          "of transition curve is "));
        QCOMPARE(lines[5], QStringLiteral("   For finding the optimum values of cant and cant "
                                          "defficiency the exprssion for speed "));
        QCOMPARE(lines[7], QStringLiteral("curve"));
        QCOMPARE(lines[8], QString());
        // Each of the first seven lines ends in exactly one space: not none, and not two.
        for (int i = 0; i < 7; ++i)
            QVERIFY(lines[i].endsWith(QLatin1Char(' ')) && !lines[i].endsWith(QLatin1String("  ")));
    }
};

CURVE_SCREEN_TEST_MAIN(HelpScreens)
#include "help_screen_test.moc"
