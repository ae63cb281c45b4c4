// The report window: opening with the report, the menus and every command,
// driven through the scripted desktop.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>
#include <QTime>

#include "documents/frmDocument.h"
#include "documents/frmMain.h"
#include "documents/report_window.h"
#include "documents/rich_text.h"
#include "documents/rich_text_qt.h"
#include "platform/tests/screen_test_support.h"

using namespace curve::testing;
namespace rtf = curve::rtf;

namespace {

// The report that init writes to OUTPUT: an empty first line, then records in double quotes with
// CRLF ends. The tests expect the quotes and the empty line back as written, one line per record.
const QByteArray kReport = "\r\n"
                           "\"                    VERTICAL CURVE NAME       DOWN MAIN\"\r\n"
                           "\r\n"
                           "\"      S.NO     CHAINAGE     RL\"\r\n"
                           "\"         1        970.0     99.700\"\r\n";

// A second, one-line report. When the file holds it, a test can tell whether the window read the
// file again or kept what it already showed.
const QByteArray kOtherReport = "\"   TRANSITION CURVE REPORT\"\r\n";

// Bold "Heading", then a plain paragraph.
const QByteArray kRichFile = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                             "\\f0\\b Heading\\b0\\par plain text\\par}";

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A file that cannot be opened reads as an empty array, so a missing file makes a comparison fail
// instead of stopping the test.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The plain text of the document's control, with its paragraphs joined by '\n'.
QString text(frmDocument* document) {
    return document->rtfText->toPlainText();
}

// Positions count characters, with one for each paragraph break. from is the anchor and to is the
// cursor, so select(d, 3, 12) on "Heading\nplain text" selects "ding\nplai", and equal values only
// place the cursor.
void select(frmDocument* document, int from, int to) {
    QTextCursor cursor(document->rtfText->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    document->rtfText->setTextCursor(cursor);
}

// A report of `lines` records, wider than any window.
QByteArray longReport(int lines) {
    QByteArray report;
    // Each record is a quote, the number right-justified in 10 places, five 24-character groups
    // and a closing quote: 132 characters before the CRLF.
    for (int i = 1; i <= lines; ++i)
        report += "\"" + QByteArray::number(i).rightJustified(10, ' ') +
                  QByteArray("        970.0     99.700").repeated(5) + "\"\r\n";
    return report;
}

// QTextCursor::charFormat gives the format of the character before the cursor, so the cursor goes
// one past the position; boldAt(d, 0) therefore reads the first character.
bool boldAt(frmDocument* document, int position) {
    QTextCursor cursor(document->rtfText->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
}

} // namespace

// Each test runs with a new Program and with the working directory set to a new temporary folder
// holding OUTPUT. Cleanup drops the program, then restores the directory, then removes the folder.
class ReportWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;
    std::unique_ptr<QTemporaryDir> folder_;
    QString previousFolder_;

    QString path(const QString& name) const { return folder_->filePath(name); }
    // Gets the frame from the registry without showing it; opened() also shows it through
    // showWindow.
    frmMain& window() { return program_->screens->get<frmMain>(); }
    frmMain& opened() {
        frmMain& w = window();
        w.showWindow();
        return w;
    }
    // Triggers the action found by its object name, the same path a menu choice takes, and calls
    // settle() before the test checks the result.
    void trigger(frmMain& w, const char* action) {
        child<QAction>(w, action)->trigger();
        settle();
    }
    // The QPointer goes null once the frame is deleted, so the close must destroy the frame, not
    // just hide it.
    void closeFrame(frmMain& w) {
        QPointer<frmMain> guard = &w;
        w.close();
        settle();
        QVERIFY(!guard);
    }
    double dpi(frmMain& w) { return w.screen()->logicalDotsPerInch(); }
    // Twips are 1440 to the inch, so at 96 dots per inch, 100 twips come to about 6.7 pixels. The
    // DPI is taken from the frame's own screen.
    int px(frmMain& w, double twips) { return curve::report::twipsToPixels(twips, dpi(w)); }

private slots:
    void init() {
        program_ = std::make_unique<Program>();
        folder_ = std::make_unique<QTemporaryDir>();
        previousFolder_ = QDir::currentPath();
        // The window reads OUTPUT from the working directory, as the missing-file message at 743
        // shows, so the folder becomes current before the report is written there.
        QDir::setCurrent(folder_->path());
        writeFile(path("OUTPUT"), kReport);
    }
    void cleanup() {
        program_.reset();
        QDir::setCurrent(previousFolder_);
        folder_.reset();
    }

    void openingShowsTheReportInOneDocumentAtTheDefaultPlace() {
        // The document counter rises by one for each document the frame makes, and it keeps
        // counting across frames (see 721).
        const std::int32_t before = frmMain::documentCounter();
        frmMain& w = opened();
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("EDIT"));
        QCOMPARE(w.documents().size(), 1);
        frmDocument* report = w.ActiveForm();
        QCOMPARE(report->caption(), QStringLiteral("OUTPUT"));
        QCOMPARE(report->windowTitle(), QStringLiteral("OUTPUT"));
        QCOMPARE(frmMain::documentCounter(), before + 1);
        // The text as it stands in the file: quotes kept, one line per record.
        QCOMPARE(
            text(report).split(QLatin1Char('\n')).mid(0, 5),
            QStringList({QString(), "\"                    VERTICAL CURVE NAME       DOWN MAIN\"",
                         QString(), "\"      S.NO     CHAINAGE     RL\"",
                         "\"         1        970.0     99.700\""}));
        // Report text in a fixed-pitch face, so its columns stay aligned.
        QTextCursor cursor(report->rtfText->document()->findBlockByNumber(1));
        // Steps past the block's start, so the cursor's format is that of the record's first
        // character.
        cursor.movePosition(QTextCursor::NextCharacter);
        QVERIFY(QFontInfo(cursor.charFormat().font()).fixedPitch());
        // Shown as the report's columns need it: one line per record.
        QCOMPARE(report->rtfText->lineWrapMode(), QTextEdit::NoWrap);
        QVERIFY(report->unwrapped());
        // A first run (nothing stored): as wide as the widest report line
        // needs where the screen has the room (this 1024 x 768 screen has
        // not), fully on the screen, and far larger than 6500 x 6500 twips.
        const QRect room = w.screen()->availableGeometry();
        // One of the two rectangles must lie inside the screen's available area: either the frame
        // with its decorations, or the client area.
        QVERIFY(room.contains(w.frameGeometry()) || room.contains(w.geometry()));
        // The widest record needs more room than the screen gives, so the frame takes nearly the
        // full available width, within 32 pixels.
        QVERIFY2(w.width() >= room.width() - 32, qPrintable(QString::number(w.width())));
        QVERIFY(w.height() > px(w, 6500));
        // The report takes the whole area of the frame.
        QCOMPARE(report->parentWidget()->size(), w.mdiArea()->viewport()->size());
        QVERIFY(program_->desktop.messages.empty());
    }

    // Every report a calculator writes comes up in a new document of its own,
    // named after the file and what wrote it, whether the window is open or
    // not; the status bar names the file in full.  What is shown is what was
    // written, even after the file changed.
    void everyReportWrittenShowsInANewDocument() {
        // The caption shows the time in hours and minutes: 08:41 for this report and, 60 seconds
        // later, 08:42 for the second.
        const QDateTime at(QDate(2026, 12, 13), QTime(8, 41));
        const curve::WrittenReport vertical{
            path("OUTPUT"), curve::reportWriter("vertical curve", "VC-1"), at, kReport, 101};
        // The writer's name has spaces around it, but the caption shows it trimmed, as "transition
        // T-1".
        const curve::WrittenReport transition{path("OUTPUT"),
                                              curve::reportWriter("transition", " T-1 "),
                                              at.addSecs(60), kOtherReport, 102};
        const std::int32_t before = frmMain::documentCounter();
        program_->navigation.showReport(nullptr, vertical);
        frmMain* w = program_->screens->find<frmMain>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->documents().size(), 1);
        QCOMPARE(w->ActiveForm()->caption(), QStringLiteral("OUTPUT (vertical curve VC-1, 08:41)"));
        // The first status panel shows the report file's full path.
        QCOMPARE(child<QLabel>(*w, "sbStatusBarPanel1")->text(), path("OUTPUT"));

        // The window is open: the next report still gets a document of its own.
        writeFile(path("OUTPUT"), kOtherReport);
        program_->navigation.showReport(nullptr, transition);
        QCOMPARE(w->documents().size(), 2);
        frmDocument* shown = w->ActiveForm();
        QCOMPARE(shown->caption(), QStringLiteral("OUTPUT (transition T-1, 08:42)"));
        QCOMPARE(shown->windowTitle(), shown->caption());
        QCOMPARE(text(shown), QStringLiteral("\"   TRANSITION CURVE REPORT\""));
        QCOMPARE(frmMain::documentCounter(), before + 2);
        // The same report again (OPEN / PRINT after SAVE): its document comes
        // forward, showing what was written then.
        program_->navigation.showReport(nullptr, vertical);
        // Showing the same WrittenReport again makes no new document; it brings the existing one
        // forward.
        QCOMPARE(w->documents().size(), 2);
        QVERIFY(text(w->ActiveForm()).contains("VERTICAL CURVE NAME"));
        QCOMPARE(child<QLabel>(*w, "sbStatusBarPanel1")->text(), path("OUTPUT"));
        // A document without a file: the status panel says "Status" again.
        trigger(*w, "mnuWindowNewWindow");
        QCOMPARE(child<QLabel>(*w, "sbStatusBarPanel1")->text(), QStringLiteral("Status"));
        // Save on a report's document writes its file, not a file named
        // after the caption.
        w->mdiArea()->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(w->documents().at(1)->parentWidget()));
        trigger(*w, "mnuFileSave");
        QVERIFY(readFile(path("OUTPUT")).startsWith("{\\rtf"));
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"OUTPUT"});
        QVERIFY(program_->desktop.messages.empty());
    }

    // showReportWindow takes no report. A second call reuses the frame and its one document, does
    // not read the changed file, and writes nothing to it.
    void calculatorsReachTheWindowThroughNavigationAndItWritesNothing() {
        program_->navigation.showReportWindow();
        frmMain* w = program_->screens->find<frmMain>();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->ActiveForm()->caption(), QStringLiteral("OUTPUT"));
        writeFile(path("OUTPUT"), kOtherReport);
        program_->navigation.showReportWindow();
        QCOMPARE(program_->screens->find<frmMain>(), w);
        QCOMPARE(w->documents().size(), 1);
        QVERIFY(text(w->ActiveForm()).contains("VERTICAL CURVE NAME"));
        QCOMPARE(readFile(path("OUTPUT")), kOtherReport);
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"OUTPUT"});
        // The program's registry must also know the frame and the three help screens by these
        // names.
        for (const char* name : {"frmMain", "frmHELP", "HLPMPS", "FRMHTLMPS"})
            QVERIFY2(program_->screen(name), name);
    }

    void menusCaptionsAndShortcutsLetterForLetter() {
        frmMain& w = opened();
        QStringList titles;
        for (QAction* menu : w.menuBar()->actions())
            titles << menu->text();
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&Window"}));

        // Separators show as empty entries.
        auto entries = [&](const char* menu) {
            // Collects the object names of a menu's actions, with each separator as an empty
            // string, so the comparison also checks where the separators stand.
            QStringList list;
            for (QAction* action : child<QMenu>(w, menu)->actions())
                list << (action->isSeparator() ? QString() : action->objectName());
            return list;
        };
        QCOMPARE(entries("mnuFile"),
                 QStringList({"mnuFileOpen", "", "mnuFileSave", "mnuFileSaveAs", "mnuFilePageSetup",
                              "mnuFilePrint", "", "", "mnuFileExit"}));
        // Collapsing is turned off for the File menu, so both separators in a row stay.
        QVERIFY(!child<QMenu>(w, "mnuFile")->separatorsCollapsible());
        QCOMPARE(entries("mnuEdit"),
                 QStringList({"mnuEditCopy", "mnuEditPaste", "mnuEditPasteSpecial"}));
        QCOMPARE(
            entries("mnuWindow"),
            QStringList({"mnuWindowNewWindow", "", "mnuWindowCascade", "mnuWindowTileHorizontal",
                         "mnuWindowTileVertical", "mnuWindowArrangeIcons"}));

        // One row per action: its caption with the & mnemonic, and its expected shortcut. An empty
        // shortcut text makes an empty QKeySequence, so those actions must have no shortcut.
        const struct {
            const char* name;
            const char* caption;
            const char* shortcut;
        } rows[] = {
            {"mnuFileOpen", "&Open", "Ctrl+O"},
            {"mnuFileSave", "&Save", "Ctrl+S"},
            {"mnuFileSaveAs", "Save &As...", ""},
            {"mnuFilePageSetup", "Page Set&up...", ""},
            {"mnuFilePrint", "&Print...", "Ctrl+P"},
            {"mnuFileExit", "E&xit", ""},
            {"mnuEditCopy", "&Copy", "Ctrl+C"},
            {"mnuEditPaste", "&Paste", "Ctrl+V"},
            {"mnuEditPasteSpecial", "Paste &Special...", ""},
            {"mnuWindowNewWindow", "&New Window", ""},
            {"mnuWindowCascade", "&Cascade", ""},
            {"mnuWindowTileHorizontal", "Tile &Horizontal", ""},
            {"mnuWindowTileVertical", "Tile &Vertical", ""},
            {"mnuWindowArrangeIcons", "&Arrange Icons", ""},
        };
        for (const auto& row : rows) {
            auto* action = child<QAction>(w, row.name);
            QCOMPARE(action->text(), QString::fromLatin1(row.caption));
            QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
        }
    }

    void statusBarShowsStatusDateAndTime() {
        frmMain& w = opened();
        QCOMPARE(w.statusBar()->objectName(), QStringLiteral("sbStatusBar"));
        // The report's file in full; "Status" for a document without one.
        QCOMPARE(child<QLabel>(w, "sbStatusBarPanel1")->text(), path("OUTPUT"));
        trigger(w, "mnuWindowNewWindow");
        QCOMPARE(child<QLabel>(w, "sbStatusBarPanel1")->text(), QStringLiteral("Status"));
        // The date panel shows today's date in the current locale's short format.
        QCOMPARE(child<QLabel>(w, "sbStatusBarPanel2")->text(),
                 QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        auto* clock = child<QLabel>(w, "sbStatusBarPanel3");
        // The clock is cleared and must be filled again within two seconds, which shows it keeps
        // being updated and is not just set once.
        clock->clear();
        QTRY_COMPARE_WITH_TIMEOUT(clock->text().isEmpty(), false, 2000);
        const QTime shown = QLocale().toTime(clock->text(), QLocale::ShortFormat);
        QVERIFY(shown.isValid());
        // The shown time must be within two minutes of now, or more than 86000 seconds off when
        // the test runs across midnight.
        QVERIFY(std::abs(shown.secsTo(QTime::currentTime())) < 120 ||
                std::abs(shown.secsTo(QTime::currentTime())) > 86000);
    }

    void showingAnOpenWindowOnlyBringsItToTheFront() {
        frmMain& w = opened();
        // With the frame already open, showWindow neither reads the changed file nor adds a
        // document.
        writeFile(path("OUTPUT"), kOtherReport);
        w.showWindow();
        QCOMPARE(w.documents().size(), 1);
        QVERIFY(text(w.ActiveForm()).contains("VERTICAL CURVE NAME"));

        // A minimised frame comes back too.
        w.showMinimized();
        w.showWindow();
        QVERIFY(!w.isMinimized());
        QVERIFY(w.isVisible());
    }

    void closedWindowReadsTheNewReportAndTheCounterGoesOn() {
        // The number the next document will get; the frame opened below takes it.
        const std::int32_t first = frmMain::documentCounter() + 1;
        frmMain& w = opened();
        QCOMPARE(frmMain::documentCounter(), first);
        closeFrame(w);
        writeFile(path("OUTPUT"), kOtherReport);
        frmMain& again = opened();
        QCOMPARE(again.documents().size(), 1);
        QVERIFY(text(again.ActiveForm()).contains("TRANSITION CURVE REPORT"));
        QVERIFY(!text(again.ActiveForm()).contains("VERTICAL CURVE"));
        // The counter kept going across the closed frame. The reopened report took first + 1, so
        // the new window is "Document" first + 2, and it is empty.
        trigger(again, "mnuWindowNewWindow");
        QCOMPARE(again.documents().size(), 2);
        QCOMPARE(again.ActiveForm()->caption(), QStringLiteral("Document %1").arg(first + 2));
        QVERIFY(text(again.ActiveForm()).isEmpty());
    }

    void missingReportAtOpeningIsToldAndTheWindowStaysUsable() {
        QFile::remove(path("OUTPUT"));
        frmMain& w = opened();
        QVERIFY(w.isVisible());
        // Exactly one message, naming the missing file's full path and the reason the test support
        // gives for a missing file, under the program's title.
        QCOMPARE(program_->desktop.messages.size(), size_t{1});
        const QString message = program_->desktop.messages[0].text;
        QVERIFY2(message.contains(QDir(folder_->path()).filePath("OUTPUT")), qPrintable(message));
        QVERIFY2(message.contains(missingFileReason()), qPrintable(message));
        QCOMPARE(program_->desktop.messages[0].title, QStringLiteral("MIRASTEL"));
        // The document stays unnamed, so Save cannot overwrite anything by surprise.
        QCOMPARE(w.documents().size(), 1);
        // needsFileName holds for the caption, so Save will ask for a name instead of writing
        // OUTPUT.
        QVERIFY(curve::report::needsFileName(w.ActiveForm()->caption().toStdString()));
        QVERIFY(text(w.ActiveForm()).isEmpty());
    }

    void windowMenuListsTheDocumentsByCaption() {
        frmMain& w = opened();
        trigger(w, "mnuWindowNewWindow");
        auto* menu = child<QMenu>(w, "mnuWindow");
        auto listed = [&] {
            // The document list is built when the menu is about to show, so the signal is sent by
            // hand. The documents start at index 7, after the six fixed actions and one more
            // action added ahead of the list.
            emit menu->aboutToShow();
            QStringList names;
            const QList<QAction*> actions = menu->actions();
            for (qsizetype i = 7; i < actions.size(); ++i)
                names << actions[i]->text();
            return std::make_pair(names, actions);
        };
        auto [names, actions] = listed();
        const QString second = w.ActiveForm()->caption();
        QCOMPARE(names, QStringList({"OUTPUT", second}));
        // The active document, the new window, carries the check mark.
        QVERIFY(!actions[7]->isChecked() && actions[8]->isChecked());
        // Choosing an entry activates that document; the list is rebuilt, not grown.
        actions[7]->trigger();
        QCOMPARE(w.ActiveForm()->caption(), QStringLiteral("OUTPUT"));
        // Showing the menu again rebuilds the entries, so each document is still listed once.
        QCOMPARE(listed().first, QStringList({"OUTPUT", second}));
    }

    void saveRewritesTheReportAsRichText() {
        frmMain& w = opened();
        trigger(w, "mnuFileSave");
        // The report has a name, so Save opens no file dialog.
        QVERIFY(program_->desktop.fileDialogs.isEmpty());
        const QByteArray saved = readFile(path("OUTPUT"));
        QVERIFY(saved.startsWith("{\\rtf"));
        const rtf::RichDocument reread = rtf::readRtf(saved.toStdString());
        QCOMPARE(QString::fromStdString(reread.plainText()).trimmed(),
                 text(w.ActiveForm()).trimmed());
        // Paragraph 0 is the report's empty first line, so paragraph 1 is the first record; its
        // first run carries the report text format.
        QCOMPARE(reread.paragraphs.at(1).runs.at(0).format, curve::report::reportTextFormat());
        QVERIFY(program_->desktop.messages.empty());
        // Opening it again shows the same text.
        closeFrame(w);
        QVERIFY(text(opened().ActiveForm()).contains("S.NO     CHAINAGE"));
    }

    void saveOnAnUnnamedDocumentAsksEveryTime() {
        frmMain& w = opened();
        trigger(w, "mnuWindowNewWindow");
        frmDocument* document = w.ActiveForm();
        const QString caption = document->caption();
        document->rtfText->setPlainText(QStringLiteral("typed text"));
        // Three answers are queued: two file names, then an empty string that cancels the third
        // dialog.
        program_->desktop.fileAnswers = {path("first.rtf"), path("second.rtf"), QString()};
        for (int i = 0; i < 3; ++i)
            trigger(w, "mnuFileSave");
        QCOMPARE(program_->desktop.fileDialogs,
                 QStringList({"save \"Save\"", "save \"Save\"", "save \"Save\""}));
        // Save on an unnamed document asks every time and never renames it, so its caption stays.
        QCOMPARE(document->caption(), caption);
        for (const char* name : {"first.rtf", "second.rtf"})
            QCOMPARE(QString::fromStdString(
                         rtf::readRtf(readFile(path(name)).toStdString()).plainText()),
                     QStringLiteral("typed text"));
    }

    void saveAsRenamesTheDocumentAndCancelDoesNothing() {
        frmMain& w = opened();
        // The empty answer cancels the dialog, so the caption and OUTPUT stay as they were.
        program_->desktop.fileAnswers = {QString()};
        trigger(w, "mnuFileSaveAs");
        QCOMPARE(w.ActiveForm()->caption(), QStringLiteral("OUTPUT"));
        QCOMPARE(readFile(path("OUTPUT")), kReport);

        const QString target = path("report.rtf");
        // The target already exists with other content, which Save As replaces with RTF.
        writeFile(target, "older content");
        program_->desktop.fileAnswers = {target};
        trigger(w, "mnuFileSaveAs");
        QCOMPARE(program_->desktop.fileDialogs,
                 QStringList({"save \"Save As\"", "save \"Save As\""}));
        QCOMPARE(w.ActiveForm()->caption(), target);
        QVERIFY(readFile(target).startsWith("{\\rtf"));
        // Save now writes to the new name without asking.
        QFile::remove(target);
        // The target has been removed, so Save must write it again. The dialog count staying at 2
        // shows that Save asked nothing.
        trigger(w, "mnuFileSave");
        QCOMPARE(program_->desktop.fileDialogs.size(), 2);
        QVERIFY(readFile(target).startsWith("{\\rtf"));
        QCOMPARE(readFile(path("OUTPUT")), kReport);
    }

    void filesThatCannotBeWrittenOrReadAreToldAndChangeNothing() {
        frmMain& w = opened();
        frmDocument* report = w.ActiveForm();
        const QString before = text(report);
        const QString nowhere = path("no such folder/report.rtf");

        // A path inside a folder that does not exist: the save fails, the caption stays, and no
        // file appears.
        program_->desktop.fileAnswers = {nowhere};
        trigger(w, "mnuFileSaveAs");
        QCOMPARE(report->caption(), QStringLiteral("OUTPUT"));
        QVERIFY(!QFile::exists(nowhere));

        program_->desktop.fileAnswers = {path("missing.txt")};
        trigger(w, "mnuFileOpen");
        QCOMPARE(report->caption(), QStringLiteral("OUTPUT"));
        QCOMPARE(text(report), before);

        // A folder is no file.
        program_->desktop.fileAnswers = {folder_->path()};
        trigger(w, "mnuFileOpen");
        QCOMPARE(text(report), before);

        // The three failures give three messages in order, each naming its path and each under the
        // program's title.
        const QStringList messages = program_->desktop.messageTexts();
        QCOMPARE(messages.size(), 3);
        QVERIFY2(messages[0].contains(nowhere) && messages[0].contains("could not be saved"),
                 qPrintable(messages[0]));
        QVERIFY2(messages[1].contains(path("missing.txt")) && messages[1].contains(missingFileReason()),
                 qPrintable(messages[1]));
        QVERIFY2(messages[2].contains(folder_->path()), qPrintable(messages[2]));
        for (const auto& message : program_->desktop.messages)
            QCOMPARE(message.title, QStringLiteral("MIRASTEL"));
    }

    void openShowsRichTextWithItsFormattingAndOtherFilesAsText() {
        frmMain& w = opened();
        writeFile(path("formatted.rtf"), kRichFile);
        program_->desktop.fileAnswers = {path("formatted.rtf")};
        trigger(w, "mnuFileOpen");
        // The desktop records each file dialog as its kind and its title.
        QCOMPARE(program_->desktop.fileDialogs, QStringList({"open \"Open\""}));
        frmDocument* document = w.ActiveForm();
        QCOMPARE(document->caption(), path("formatted.rtf"));
        QCOMPARE(text(document), QStringLiteral("Heading\nplain text"));
        // The RTF keeps its bold: position 0, the "H" of the heading, is bold, while position 9,
        // inside "plain", is not.
        QVERIFY(boldAt(document, 0));
        QVERIFY(!boldAt(document, 9));

        // The file does not start as RTF, so its braces and backslash stay as text. CRLF becomes
        // one line break, and the file goes into the same document.
        writeFile(path("notes.txt"), "{not rich} \\b text\r\nline two");
        program_->desktop.fileAnswers = {path("notes.txt")};
        trigger(w, "mnuFileOpen");
        QCOMPARE(text(document), QStringLiteral("{not rich} \\b text\nline two"));
        QCOMPARE(w.documents().size(), 1);
    }

    void openWithNoDocumentCreatesOneThatStaysWhenCancelled() {
        frmMain& w = opened();
        // With all documents closed, there is no active form.
        w.mdiArea()->closeAllSubWindows();
        settle();
        QVERIFY(!w.ActiveForm());
        const std::int32_t counter = frmMain::documentCounter();
        // Open with no document first makes one, numbered after the counter. That document stays,
        // empty, after the dialog is cancelled.
        trigger(w, "mnuFileOpen");
        QCOMPARE(w.documents().size(), 1);
        QCOMPARE(w.ActiveForm()->caption(), QStringLiteral("Document %1").arg(counter + 1));
        QVERIFY(text(w.ActiveForm()).isEmpty());
    }

    void commandsWithoutADocumentDoNothing() {
        frmMain& w = opened();
        w.mdiArea()->closeAllSubWindows();
        settle();
        // The clipboard holds text and a print answer is queued, so any command that acted would
        // leave a trace here.
        program_->desktop.clipboard = QStringLiteral("kept");
        program_->desktop.printDialogAnswers = {true};
        for (const char* action :
             {"mnuFileSave", "mnuFileSaveAs", "mnuFilePrint", "mnuEditCopy", "mnuEditPaste"})
            trigger(w, action);
        QVERIFY(program_->desktop.fileDialogs.isEmpty());
        QVERIFY(program_->desktop.printDialogs.empty());
        QCOMPARE(program_->desktop.clipboard, QStringLiteral("kept"));
        // Unlike Open, none of these commands creates a document.
        QVERIFY(w.documents().isEmpty());
        QVERIFY(program_->desktop.messages.empty());
    }

    void printPrintsTheSelectionOrTheWholeDocument() {
        frmMain& w = opened();
        frmDocument* report = w.ActiveForm();
        auto& desktop = program_->desktop;

        // A print dialog answered false cancels: the dialog is recorded, but nothing is printed.
        desktop.printDialogAnswers = {false};
        trigger(w, "mnuFilePrint");
        QCOMPARE(desktop.printDialogs.size(), size_t{1});
        QVERIFY(desktop.printedDocuments.isEmpty());

        desktop.printDialogAnswers = {true};
        trigger(w, "mnuFilePrint");
        QCOMPARE(desktop.printDialogs.back().title, QStringLiteral("Print"));
        // With no selection, the dialog does not preselect printing the selection, and the whole
        // text prints under the document's caption.
        QVERIFY(!desktop.printDialogs.back().selectionPreselected);
        QCOMPARE(desktop.printedDocuments.back(), text(report));
        QCOMPARE(desktop.printedNames.back(), QStringLiteral("OUTPUT"));

        const QString whole = text(report);
        const int from = static_cast<int>(whole.indexOf("S.NO"));
        // "S.NO     CHAINAGE" is 17 characters: four letters, five spaces and eight letters.
        select(report, from, from + 17);
        desktop.printDialogAnswers = {true};
        trigger(w, "mnuFilePrint");
        QVERIFY(desktop.printDialogs.back().selectionPreselected);
        QCOMPARE(desktop.printedDocuments.back(), QStringLiteral("S.NO     CHAINAGE"));
        // The selection is still there afterwards.
        QCOMPARE(report->SelLength(), 17);
        // A report prints unwrapped; a typed document wraps at the page.
        QCOMPARE(desktop.printedUnwrapped, QList<bool>({true, true}));
        // Only the two accepted prints were recorded, both unwrapped. The next print comes from a
        // typed document.
        trigger(w, "mnuWindowNewWindow");
        w.ActiveForm()->rtfText->setPlainText(QStringLiteral("typed"));
        desktop.printDialogAnswers = {true};
        trigger(w, "mnuFilePrint");
        QCOMPARE(desktop.printedUnwrapped.back(), false);
        QVERIFY(desktop.messages.empty());
        // A print that cannot be done is said so.
        desktop.printerInstalled = false;
        desktop.printDialogAnswers = {true};
        trigger(w, "mnuFilePrint");
        // With no printer installed, the accepted print ends in just this one message.
        QCOMPARE(desktop.messageTexts(), QStringList{curve::report::kNoPrinterMessage});
    }

    // The page setup chosen is what the next save writes into the file: a
    // report on A4 upright turns to landscape at a size that fits its widest
    // line, on Letter with the margins chosen.
    void pageSetupIsUsedByTheNextSave() {
        // A quoted line of 179 digits, 181 characters in all.
        QByteArray wide = "\"" + QByteArray(179, '8') + "\"\r\n";
        writeFile(path("OUTPUT"), wide);
        frmMain& w = opened();
        const QString before = text(w.ActiveForm());
        trigger(w, "mnuFileSave");
        QByteArray saved = readFile(path("OUTPUT"));
        // RTF measures in twips: A4 turned to landscape is 16838 by 11906, and a 567-twip margin
        // is one centimetre.
        QVERIFY2(saved.contains("\\paperw16838\\paperh11906\\margl567\\margr567"),
                 saved.constData());
        QVERIFY(saved.contains("\\landscape"));
        QVERIFY2(saved.contains("\\fs14 "), saved.constData()); // 7 pt: 181 columns on A4 across

        // The first answer, nullopt, cancels the first Page Setup. The second chooses Letter
        // landscape with 5 mm side margins and 10 mm top and bottom margins.
        program_->desktop.pageSetupAnswers = {
            std::nullopt, QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                                      QMarginsF(5, 10, 5, 10), QPageLayout::Millimeter)};
        trigger(w, "mnuFilePageSetup"); // cancelled: nothing changes
        trigger(w, "mnuFilePageSetup");
        // Both Page Setup dialogs are recorded among the print dialogs.
        QCOMPARE(program_->desktop.printDialogs.size(), size_t{2});
        QCOMPARE(program_->desktop.printDialogs[0].title, QStringLiteral("Page Setup"));
        trigger(w, "mnuFileSave");
        saved = readFile(path("OUTPUT"));
        // Letter landscape is 11 by 8.5 inches, or 15840 by 12240 twips; 5 mm rounds to 283 twips
        // and 10 mm to 567.
        QVERIFY2(saved.contains("\\paperw15840\\paperh12240\\margl283\\margr283\\margt567"),
                 saved.constData());
        // Neither page setup nor save prints anything, and the shown text is unchanged.
        QVERIFY(program_->desktop.printedDocuments.isEmpty());
        QCOMPARE(text(w.ActiveForm()), before);
    }

    void copyAndPasteCarryTheFormattingBetweenDocuments() {
        frmMain& w = opened();
        writeFile(path("formatted.rtf"), kRichFile);
        program_->desktop.fileAnswers = {path("formatted.rtf")};
        trigger(w, "mnuFileOpen");
        frmDocument* source = w.ActiveForm();
        select(source, 3, 12); // "ding\nplai"
        trigger(w, "mnuEditCopy");
        auto& desktop = program_->desktop;
        // Plain text for any program, the markup as RTF beside it.
        QCOMPARE(desktop.clipboard, QStringLiteral("ding\nplai"));
        QVERIFY(desktop.clipboardRtf.startsWith("{\\rtf"));
        // HTML is offered as well, holding the same characters.
        QVERIFY2(desktop.clipboardHtml.contains("ding"), qPrintable(desktop.clipboardHtml));
        QVERIFY(desktop.clipboardHtml.contains("plai"));

        trigger(w, "mnuWindowNewWindow");
        frmDocument* target = w.ActiveForm();
        QVERIFY(target != source);
        // The cursor is placed between the brackets, so the paste goes inside them.
        target->rtfText->setPlainText(QStringLiteral("[]"));
        select(target, 1, 1);
        trigger(w, "mnuEditPaste");
        // The "d" at position 1 keeps the heading's bold, while position 6, the "p" after the
        // break, stays plain.
        QCOMPARE(text(target), QStringLiteral("[ding\nplai]"));
        QVERIFY(boldAt(target, 1));
        QVERIFY(!boldAt(target, 6));

        // Text from another program goes in as it is, replacing the selection.
        desktop.clipboardRtf.clear();
        desktop.clipboardHtml.clear();
        desktop.clipboard = QStringLiteral("plain {\\b words}\r\nnext");
        // The selection is the opening bracket, which the pasted text replaces. CRLF becomes one
        // line break, and the braces stay as text.
        select(target, 0, 1);
        trigger(w, "mnuEditPaste");
        QCOMPARE(text(target), QStringLiteral("plain {\\b words}\nnextding\nplai]"));

        // Only RTF there (what a word processor offers first): it is read.
        desktop.clipboard.clear();
        desktop.clipboardRtf = "{\\rtf1\\ansi{\\b Bold}\\par}";
        target->rtfText->clear();
        trigger(w, "mnuEditPaste");
        // The RTF's text fills the cleared document and keeps its bold.
        QCOMPARE(text(target), QStringLiteral("Bold"));
        QVERIFY(boldAt(target, 0));
    }

    // Outside content that comes in by Qt's own paths (paste, middle click,
    // drop) goes through the model too: a transparent background stays none
    // instead of turning black once saved.
    void outsideContentKeepsOnlyWhatTheModelHolds() {
        frmMain& w = opened();
        trigger(w, "mnuWindowNewWindow");
        frmDocument* target = w.ActiveForm();
        // The clipboard takes ownership of the QMimeData given to setMimeData, so it is not
        // deleted here.
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral(
            "<p><span style=\"background-color:transparent; font-weight:bold\">kept</span>"
            "<span style=\"background-color:#ffff00\">marked</span></p>"));
        data->setText(QStringLiteral("keptmarked"));
        QGuiApplication::clipboard()->setMimeData(data);
        // This is the control's own paste, not the menu command, so it covers content that comes
        // in by Qt's paths.
        target->rtfText->paste();
        QCOMPARE(text(target), QStringLiteral("keptmarked"));
        // The model read back from the control holds one paragraph of two runs: the first bold
        // with no background, the second yellow.
        const rtf::RichDocument model = rtf::toRichDocument(*target->rtfText->document());
        QCOMPARE(model.paragraphs.size(), size_t{1});
        QCOMPARE(model.paragraphs[0].runs.size(), size_t{2});
        QVERIFY(model.paragraphs[0].runs[0].format.bold);
        QVERIFY(!model.paragraphs[0].runs[0].format.background);
        QVERIFY(model.paragraphs[0].runs[1].format.background ==
                std::optional<rtf::Colour>(rtf::Colour{255, 255, 0}));
        // Dragged out or copied by the control itself: plain text beside the markup.
        target->rtfText->selectAll();
        target->rtfText->copy();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(copied->text(), QStringLiteral("keptmarked"));
        QVERIFY(copied->data(QStringLiteral("text/rtf")).startsWith("{\\rtf"));
        // The RTF is offered under both MIME names.
        QVERIFY(copied->data(QStringLiteral("Rich Text Format")).startsWith("{\\rtf"));
    }

    void copyAndPasteKeysInADocumentUseTheMenuCommands() {
        frmMain& w = opened();
        frmDocument* report = w.ActiveForm();
        select(report, 0, 10);
        // The desktop clipboard gets RTF, which the menu command fills; the control's own copy at
        // 1047 went to Qt's clipboard instead.
        QTest::keyClick(report->rtfText, Qt::Key_C, Qt::ControlModifier);
        QVERIFY(program_->desktop.clipboardRtf.startsWith("{\\rtf"));
        program_->desktop.clipboardRtf.clear();
        program_->desktop.clipboardHtml.clear();
        program_->desktop.clipboard = QStringLiteral("XY");
        select(report, 0, 0);
        // Ctrl+V at position 0 inserts the desktop clipboard's text there.
        QTest::keyClick(report->rtfText, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(text(report).startsWith("XY"));
    }

    // Paste Special offers the clipboard with its formatting or as plain text.
    void pasteSpecialChoosesFormattedOrPlainText() {
        frmMain& w = opened();
        trigger(w, "mnuWindowNewWindow");
        frmDocument* target = w.ActiveForm();
        auto& desktop = program_->desktop;
        desktop.clipboard = QStringLiteral("Bold");
        desktop.clipboardRtf = "{\\rtf1\\ansi{\\b Bold}\\par}";
        // Answers for three prompts: nullopt cancels, 1 picks the second choice (unformatted
        // text), and 0 picks the first (formatted RTF). The prompt lists the choices separated by
        // '|'.
        desktop.choiceAnswers = {std::nullopt, 1, 0};
        trigger(w, "mnuEditPasteSpecial"); // cancelled
        QCOMPARE(text(target), QString());
        QCOMPARE(desktop.choicePrompts.value(0),
                 QStringLiteral("Paste Special: Formatted text (RTF)|Unformatted text"));
        trigger(w, "mnuEditPasteSpecial"); // as plain text
        QCOMPARE(text(target), QStringLiteral("Bold"));
        QVERIFY(!boldAt(target, 0));
        trigger(w, "mnuEditPasteSpecial"); // with its formatting
        QCOMPARE(text(target), QStringLiteral("BoldBold"));
        QVERIFY(boldAt(target, 4));
        QVERIFY(desktop.messages.empty());
        // An empty clipboard is said so.
        desktop.clipboard.clear();
        desktop.clipboardRtf.clear();
        trigger(w, "mnuEditPasteSpecial");
        QCOMPARE(desktop.messages.size(), size_t{1});
        // With nothing on the clipboard, no fourth prompt is shown; the message comes instead.
        QCOMPARE(desktop.choicePrompts.size(), 3);
    }

    void arrangingTheDocumentWindows() {
        frmMain& w = opened();
        w.resize(800, 600);
        trigger(w, "mnuWindowNewWindow");
        trigger(w, "mnuWindowNewWindow");
        const QList<QMdiSubWindow*> windows = w.mdiArea()->subWindowList();
        QCOMPARE(windows.size(), 3);
        // The area in the MDI area's own coordinates, taken from its contents rectangle.
        const QRect area(QPoint(0, 0), w.mdiArea()->contentsRect().size());

        trigger(w, "mnuWindowTileHorizontal");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i]->geometry().left(), 0);
            QCOMPARE(windows[i]->width(), area.width());
            // The tops use integer division: with an area 540 pixels high, they are 0, 180 and
            // 360.
            QCOMPARE(windows[i]->geometry().top(), area.height() * i / 3);
        }
        trigger(w, "mnuWindowTileVertical");
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(windows[i]->geometry().top(), 0);
            QCOMPARE(windows[i]->height(), area.height());
            QCOMPARE(windows[i]->geometry().left(), area.width() * i / 3);
        }
        trigger(w, "mnuWindowCascade");
        // Cascade offsets each window from the one before, so window 0 lies left of or above
        // window 1.
        QVERIFY(windows[0]->pos() != windows[1]->pos());
        QVERIFY(windows[0]->pos().x() < windows[1]->pos().x() ||
                windows[0]->pos().y() < windows[1]->pos().y());

        windows[0]->showMinimized();
        windows[2]->showMinimized();
        settle();
        // The minimised window 0 is moved away first, so Arrange Icons must put it back at the
        // bottom-left and place window 2 beside it.
        windows[0]->move(300, 10);
        trigger(w, "mnuWindowArrangeIcons");
        QCOMPARE(windows[0]->geometry().bottom(), area.bottom());
        QCOMPARE(windows[0]->x(), 0);
        QCOMPARE(windows[2]->geometry().bottom(), area.bottom());
        QCOMPARE(windows[2]->x(), windows[0]->width());
        // The tiles leave the icons alone.
        trigger(w, "mnuWindowTileVertical");
        QVERIFY(windows[0]->isMinimized());
        // The tile skips the two minimised windows, so window 1, the only other one, fills the
        // area.
        QCOMPARE(windows[1]->geometry(), QRect(area.topLeft(), area.size()));
    }

    void documentLayoutKeepsA100TwipBorder() {
        frmMain& w = opened();
        // A typed document wraps at the right margin; a report does not.
        trigger(w, "mnuWindowNewWindow");
        frmDocument* document = w.ActiveForm();
        document->parentWidget()->resize(500, 400);
        settle();
        // The border is 100 twips on each side, so the control's width and height are 200 twips
        // smaller than the document's.
        const int border = px(w, 100);
        const QRect control = document->rtfText->geometry();
        QCOMPARE(control.topLeft(), QPoint(border, border));
        QCOMPARE(control.width(), document->width() - px(w, 200));
        QCOMPARE(control.height(), document->height() - px(w, 200));
        QCOMPARE(document->rtfText->lineWrapMode(), QTextEdit::FixedPixelWidth);
        // A typed document wraps at a fixed pixel width, another 400 twips inside the control's
        // width.
        QCOMPARE(document->rtfText->lineWrapColumnOrWidth(), control.width() - px(w, 400));
        // Too small for the border: the control keeps its size.
        document->resize(px(w, 150), px(w, 150));
        // 150 twips is less than the 200 twips the border needs, so the control keeps its earlier
        // geometry.
        QCOMPARE(document->rtfText->geometry(), control);
    }

    // A long report shows its first screenfuls at once and is filled in from
    // the event loop; meanwhile it is read-only and the status bar says it is
    // still loading.  Once filled in, it is what a load in one go gives, laid
    // out unwrapped from the top, at the place the reader had scrolled to.
    void aLongReportIsShownAtOnceAndFilledInFromTheEventLoop() {
        const QByteArray report = longReport(5000);
        writeFile(path("OUTPUT"), report);
        frmMain& w = opened();
        frmDocument* shown = w.ActiveForm();
        QTextEdit* control = shown->rtfText;
        QTextDocument* document = control->document();
        QVERIFY(shown->loading());
        // Only the first screenfuls are in so far, fewer than all 5000 blocks.
        QVERIFY(document->blockCount() < 5000);
        QVERIFY(control->isReadOnly());
        QCOMPARE(child<QLabel>(w, "sbStatusBarPanel1")->text(),
                 "Loading " + path("OUTPUT") + " ...");
        // The control is made small so the partial text already needs a vertical scroll bar.
        // Scrolling halfway lets the test check that the place survives the fill.
        control->resize(700, 400);
        settle();
        QScrollBar* down = control->verticalScrollBar();
        QVERIFY(down->maximum() > 0);
        down->setValue(down->maximum() / 2);
        const int scrolled = down->value();
        QVERIFY(scrolled > 0);

        QTRY_VERIFY(!shown->loading());
        QCOMPARE(document->blockCount(), 5000);
        QTextDocument whole;
        // Builds a second document from the same bytes in one go; the two must give equal models.
        rtf::setDocument(
            whole, curve::report::documentFromBytes({report.constData(), size_t(report.size())}));
        QVERIFY(rtf::toRichDocument(*document) == rtf::toRichDocument(whole));
        QVERIFY(!control->isReadOnly());
        // Undo is back on and the document counts as unmodified, so the fill is no edit to undo or
        // save.
        QVERIFY(document->isUndoRedoEnabled());
        QVERIFY(!document->isModified());
        QCOMPARE(child<QLabel>(w, "sbStatusBarPanel1")->text(), path("OUTPUT"));
        QCOMPARE(down->value(), scrolled);
        QCOMPARE(control->textCursor().position(), 0);
        // Laid out unwrapped, one line per record; the end waits for Qt's
        // background layout instead of holding up the window.
        QCOMPARE(control->lineWrapMode(), QTextEdit::NoWrap);
        QCOMPARE(document->firstBlock().layout()->lineCount(), 1);
        QVERIFY(control->horizontalScrollBar()->maximum() > 0);
        const QTextBlock last = document->lastBlock();
        // The last block has no lines yet because its layout is left to Qt; asking for the
        // document size lays it out.
        QCOMPARE(last.layout()->lineCount(), 0);
        document->documentLayout()->documentSize();
        QCOMPARE(last.layout()->lineCount(), 1);
        // Typing works again, and can be undone.
        QTest::keyClicks(control, "ab");
        // The letters were typed at the cursor, position 0, so the text now starts with them.
        QVERIFY(text(shown).startsWith("ab"));
        QVERIFY(document->isUndoAvailable());
    }

    // Whatever needs the whole report while it is still being filled in gets
    // all of it: save, print, Select All and copy.  Opening another file into
    // it, or closing it, part way is safe.
    void commandsOnAReportBeingFilledInGetTheWholeReport() {
        const QByteArray report = longReport(3000);
        const QString whole = QString::fromStdString(
            curve::report::documentFromBytes({report.constData(), size_t(report.size())})
                .plainText());
        writeFile(path("OUTPUT"), report);
        auto& desktop = program_->desktop;
        frmMain& w = opened();
        // Print, save and copy are each called while the document is still loading, and each must
        // get the whole text.
        QVERIFY(w.ActiveForm()->loading());
        desktop.printDialogAnswers = {true};
        // The handler is called directly rather than through trigger, so no settle() runs in
        // between that could let the fill finish first.
        w.mnuFilePrint_Click();
        QCOMPARE(desktop.printedDocuments.back(), whole);
        // Printing completed the fill.
        QVERIFY(!w.ActiveForm()->loading());
        closeFrame(w);

        QVERIFY(opened().ActiveForm()->loading());
        // The frame was reopened with a new document still loading, and Save must still write the
        // whole report.
        window().mnuFileSave_Click();
        const QByteArray saved = readFile(path("OUTPUT"));
        QCOMPARE(QString::fromStdString(rtf::readRtf(saved.toStdString()).plainText()), whole);
        closeFrame(window());

        writeFile(path("OUTPUT"), report);
        frmDocument* shown = opened().ActiveForm();
        QVERIFY(shown->loading());
        // Ctrl+A then Ctrl+C copies the whole report while it is loading.
        QTest::keyClick(shown->rtfText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(shown->rtfText, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(desktop.clipboard, whole);

        // Another file opened into a document being filled in replaces it.
        QTest::keyClick(shown->rtfText, Qt::Key_Home, Qt::ControlModifier);
        closeFrame(window());
        QVERIFY(opened().ActiveForm()->loading());
        writeFile(path("notes.txt"), "line one\r\nline two");
        desktop.fileAnswers = {path("notes.txt")};
        // Opening a file into a loading document replaces its text and ends the loading.
        trigger(window(), "mnuFileOpen");
        shown = window().ActiveForm();
        QVERIFY(!shown->loading());
        QCOMPARE(text(shown), QStringLiteral("line one\nline two"));
        QVERIFY(!shown->rtfText->isReadOnly());
        // After the event loop has run, the text is still the opened file, so no leftover part of
        // the report was added.
        settle();
        QCOMPARE(text(shown), QStringLiteral("line one\nline two"));

        // Closed part way: the document, then the frame.
        const curve::WrittenReport written{path("OUTPUT"), QStringLiteral("vertical curve VC-1"),
                                           QDateTime::currentDateTime(), report, 7};
        window().showReport(written);
        QPointer<frmDocument> closing = window().ActiveForm();
        QVERIFY(closing->loading());
        // The loading document's subwindow is closed first; then a new loading document is shown
        // and the frame is closed.
        closing->parentWidget()->close();
        settle();
        window().showReport(written);
        QVERIFY(window().ActiveForm()->loading());
        closeFrame(window());
        settle();
        // None of the part-way commands or closes produced a message.
        QVERIFY(desktop.messages.empty());
    }

    void closingStoresThePlaceAndTheNextOpeningUsesIt() {
        frmMain& w = opened();
        w.move(120, 90);
        w.resize(640, 480);
        settle();
        closeFrame(w);
        auto& settings = program_->desktop.settings;
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        // The settings hold twips as single-precision text, so the expected value is the pixels
        // turned into twips at the primary screen's DPI, then into text.
        auto stored = [&](int pixels) {
            return QString::fromStdString(
                curve::report::singleText(curve::report::pixelsToTwips(pixels, dpi)));
        };
        QCOMPARE(settings.value("Settings/MainLeft"), stored(120));
        QCOMPARE(settings.value("Settings/MainTop"), stored(90));
        QCOMPARE(settings.value("Settings/MainWidth"), stored(640));
        QCOMPARE(settings.value("Settings/MainHeight"), stored(480));
        frmMain& again = opened();
        QCOMPARE(again.pos(), QPoint(120, 90));
        QCOMPARE(again.size(), QSize(640, 480));

        // Closed while minimised: the earlier values stay.
        again.showMinimized();
        settle();
        // The frame closes while minimised, so it does not store its place, and the earlier values
        // remain.
        closeFrame(again);
        QCOMPARE(settings.value("Settings/MainLeft"), stored(120));
        QCOMPARE(settings.value("Settings/MainWidth"), stored(640));
    }

    void storedTextsAreReadThroughSinglePrecision() {
        auto& settings = program_->desktop.settings;
        // "1500.7" is read through single precision, hence the float passed at 1302.
        settings["Settings/MainLeft"] = QStringLiteral("1500.7");
        // Text that is not a number falls back to 1000 twips, the top checked at 1302.
        settings["Settings/MainTop"] = QStringLiteral("not a number");
        settings["Settings/MainWidth"] = QStringLiteral("7200");
        // Spaces around the number are accepted.
        settings["Settings/MainHeight"] = QStringLiteral(" 4500 ");
        frmMain& w = opened();
        QCOMPARE(w.pos(), QPoint(px(w, 1500.7f), px(w, 1000)));
        QCOMPARE(w.size(), QSize(px(w, 7200), px(w, 4500)));
    }

    void aStoredPlaceOffTheScreenIsBroughtBack() {
        auto& settings = program_->desktop.settings;
        // A left and a top far off the screen are moved back so that the whole frame lies within
        // the available area.
        settings["Settings/MainLeft"] = QStringLiteral("-90000");
        settings["Settings/MainTop"] = QStringLiteral("900000");
        frmMain& w = opened();
        const QRect available = w.screen()->availableGeometry();
        QVERIFY2(available.contains(QRect(w.pos(), w.size())),
                 qPrintable(QStringLiteral("%1,%2").arg(w.x()).arg(w.y())));
    }

    void exitClosesTheFrameAndItsDocuments() {
        frmMain& w = opened();
        trigger(w, "mnuWindowNewWindow");
        QPointer<frmDocument> document = w.ActiveForm();
        QPointer<frmMain> guard = &w;
        trigger(w, "mnuFileExit");
        settle();
        QVERIFY(!guard);
        QVERIFY(!document);
        // Exit goes through closing the frame, so the place is stored as on an ordinary close.
        QVERIFY(program_->desktop.settings.contains("Settings/MainLeft"));
        QVERIFY(program_->desktop.messages.empty());
    }
};

CURVE_SCREEN_TEST_MAIN(ReportWindow)
#include "report_window_screen_test.moc"
