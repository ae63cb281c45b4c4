// The standards editor: start-up values, save and load through the scripted
// dialogs, files refused or loaded in part with a message, a save that fails
// (a full disk) keeping the old file, the refusal of a value with a double
// quote, and its other buttons.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "platform/tests/screen_test_support.h"
#include "standards/Form1.h"

using namespace curve::testing;

// Each test gets a fresh program and folder; file dialogs are scripted by pushing the path they
// will answer.
class StandardsEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<Program> program_;
    std::unique_ptr<QTemporaryDir> folder_;

    // The editor is reached through the program's screen registry, which also recreates it after
    // it has been closed.
    Form1& editor() { return program_->screens->get<Form1>(); }
    void press(const char* name) { click(child<QPushButton>(editor(), name)); }
    QString path(const char* name) { return folder_->filePath(QString::fromLatin1(name)); }
    QByteArray readFile(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void writeFile(const QString& file, const QByteArray& data) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QByteArray initialFile() {
        const std::string bytes = curve::writeStandardsFile(curve::initialStandards());
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // The dialog takes the queued answer; when the queue is empty the dialog counts as cancelled.
    void save(const QString& file) {
        program_->desktop.fileAnswers.push_back(file);
        press("Command3");
    }
    void load(const QString& file) {
        program_->desktop.fileAnswers.push_back(file);
        press("Command4");
    }

private slots:
    // Dialogs start in the temporary folder, as the recorded "save <folder>" below shows.
    void init() {
        program_ = std::make_unique<Program>();
        folder_ = std::make_unique<QTemporaryDir>();
        program_->desktop.folder = folder_->path();
    }
    // The program is released before the folder it points at.
    void cleanup() {
        program_.reset();
        folder_.reset();
    }

    void startUpHoldsInitialValues() {
        Form1& s = editor();
        // The caption is a single blank, not an empty string.
        QCOMPARE(s.windowTitle(), QStringLiteral(" ")); // shows as an empty caption
        QCOMPARE(s.table(), curve::initialStandards());
        QCOMPARE(s.Text1[0]->text(), QStringLiteral("1750"));
        QCOMPARE(s.Text3[1]->text(), QStringLiteral("50"));
        QCOMPARE(s.Text16->text(), QStringLiteral("2500"));
        // No Text6 box exists, matching the gap in the table.
        QVERIFY(!s.findChild<QWidget*>(QStringLiteral("Text6_0")));
        QCOMPARE(background(&s), QColor(0xC0, 0xC0, 0xC0));
        const QStringList captions = {"SAVE DATA", "LOAD DATA",  "MAIN MENU",
                                      "PRINT",     "CALCULATOR", "PAINT"};
        const char* const names[] = {"Command3", "Command4", "Command1",
                                     "Command2", "Command5", "Command6"};
        // The six buttons and their captions, in the same order as in the two lists.
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(child<QPushButton>(s, names[i])->text(), captions[i]);
        // Labels copied letter for letter, doubled blanks included.
        QStringList labels;
        // Every label is collected so that their exact spacing can be checked.
        for (QLabel* label : s.findChildren<QLabel*>())
            labels << label->text();
        for (const char* text :
             {"WITH  CE APPROVAL", "NORMAL         1 IN", "MAX CANT DEFICIENCY ",
              "RATE OF CHANGE OF CANT    ", "C,D,E AND MG ROUTE", "MIN. RADIUS "})
            QVERIFY2(labels.contains(QString::fromLatin1(text)), text);
    }

    void saveWritesTheFileAndLoadBringsItBack() {
        const QString file = path("standards.txt");
        save(file);
        QCOMPARE(readFile(file), initialFile());
        // One CR LF per line: the 38 lines of the file.
        QCOMPARE(readFile(file).count("\r\n"), 38);
        QCOMPARE(program_->desktop.fileDialogs, QStringList{"save " + folder_->path()});
        // Saving also moves the working directory to the folder of the chosen file.
        QCOMPARE(QDir::currentPath(), QDir(folder_->path()).canonicalPath());

        // Two boxes are changed after saving, so the load must visibly restore them.
        editor().Text7[0]->setText(QStringLiteral("150"));
        editor().Text14->setText(QString());
        load(file);
        QCOMPARE(editor().table(), curve::initialStandards());
        QVERIFY(program_->desktop.messages.empty());
    }

    void emptyAndBlankValuesSurvive() {
        // A blank value and an empty value are not numbers, yet both must save and load back
        // unchanged.
        editor().Text2[0]->setText(QStringLiteral("  "));
        editor().Text15->setText(QString());
        const curve::RouteStandards saved = editor().table();
        const QString file = path("odd.txt");
        save(file);
        // An empty box is written as an empty quoted field.
        QVERIFY(readFile(file).contains("\"ROUTE-B\",\"\"\r\n"));
        editor().setTable(curve::initialStandards());
        load(file);
        QCOMPARE(editor().table(), saved);
        QVERIFY(program_->desktop.messages.empty());
    }

    // A file whose values are not numbers changes nothing and says which line
    // is at fault.
    void fileThatIsNoStandardsFileIsRefused_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("says");
        QByteArray shifted = initialFile();
        shifted.remove(shifted.indexOf("\"CE 1 IM\""), 17); // line 11 gone
        QTest::newRow("a line missing") << shifted << "line 12 holds \"DESIRABLE\"";
        QTest::newRow("help text") << QByteArray("Help\r\nSpeed, the speed screen\r\n")
                                   << "line 2 holds \"the speed screen\"";
        // The control bytes and DEL in the third field, the first value, show as '?' in the
        // message.
        const QByteArray binary("\"BG\"\n\"D\",\x7f"
                                "ELF\x01\x02\x03\n");
        QTest::newRow("binary") << binary << "line 2 holds \"?ELF???\"";
        // The quoted "7,5" stays one field on the PRESTINA line and is not a number.
        QTest::newRow("a comma in a number")
            << QByteArray(initialFile()).replace("\"75\"", "\"7,5\"") << "line 4 holds \"7,5\"";
    }
    void fileThatIsNoStandardsFileIsRefused() {
        QFETCH(QByteArray, data);
        QFETCH(QString, says);
        const QString file = path("not-standards.txt");
        writeFile(file, data);
        // A value that is not the start-up one, so the test can show that a refusal leaves the
        // current values as they are.
        editor().Text5[0]->setText(QStringLiteral("80"));
        const curve::RouteStandards before = editor().table();
        load(file);
        QCOMPARE(editor().table(), before);
        // The run's shared model is unchanged too, not only the editor's boxes.
        QCOMPARE(program_->navigation.standards().table(), before);
        QCOMPARE(program_->desktop.messages.size(), size_t{1});
        const QString message = program_->desktop.messages[0].text;
        QVERIFY2(message.startsWith("The file " + file + " was not loaded: " + says),
                 qPrintable(message));
    }

    void valueWithQuoteIsRefusedBeforeTheDialog() {
        editor().Text3[1]->setText(QStringLiteral("5\"0"));
        // A queued answer that must stay unused, since the refusal comes before any dialog.
        program_->desktop.fileAnswers.push_back(path("never.txt"));
        press("Command3");
        QCOMPARE(program_->desktop.messages.size(), size_t{1});
        QCOMPARE(program_->desktop.messages[0].text,
                 QStringLiteral("The value of MAX CANT DEFICIENCY, OTHERS (MG) holds a double "
                                "quote (\"), which the standards file cannot carry. Remove it and "
                                "save again."));
        // No dialog was opened and no file was made; the offending text stays in its box.
        QVERIFY(program_->desktop.fileDialogs.isEmpty());
        QVERIFY(!QFile::exists(path("never.txt")));
        QCOMPARE(editor().Text3[1]->text(), QStringLiteral("5\"0"));
    }

    void cancelledDialogsChangeNothing() {
        const QString file = path("kept.txt");
        writeFile(file, "old");
        // With an empty queue both dialogs cancel; neither the file nor the boxes change, and no
        // message is shown.
        press("Command3"); // the queue is empty: cancelled
        QCOMPARE(readFile(file), QByteArray("old"));
        editor().Text1[0]->setText(QStringLiteral("1676"));
        press("Command4");
        QCOMPARE(editor().Text1[0]->text(), QStringLiteral("1676"));
        QVERIFY(program_->desktop.messages.empty());
    }

    void partialOrMissingFileSaysSo() {
        // The first four lines: BG heading, dynamic gauge, a heading and the
        // two deficiencies; the rest keeps its former values.
        QByteArray partial = initialFile();
        // Keeps the first four lines, which hold Text1(0), Text2(0) and Text3(0): 3 of the 27
        // values.
        partial = partial.left(partial.indexOf("\"MAX CANT EXCESS\""));
        // Changed values show that the part that was read is really loaded.
        partial.replace("\"1750\"", "\"1676\"").replace("\"100\"", "\"110\"");
        const QString file = path("partial.txt");
        writeFile(file, partial);
        editor().Text5[0]->setText(QStringLiteral("80"));
        load(file);
        QCOMPARE(editor().Text1[0]->text(), QStringLiteral("1676"));
        QCOMPARE(editor().Text2[0]->text(), QStringLiteral("110"));
        QCOMPARE(editor().Text5[0]->text(), QStringLiteral("80"));
        QCOMPARE(program_->navigation.standards().table().dynamicGauge[0], std::string("1676"));
        // A missing file and a missing folder each add one message, in the order they happen.
        load(path("missing.txt"));
        QCOMPARE(editor().Text1[0]->text(), QStringLiteral("1676"));
        const QString nowhere = folder_->filePath(QStringLiteral("no/such/folder/x.txt"));
        save(nowhere);
        QCOMPARE(program_->desktop.messageTexts(),
                 (QStringList{"The file " + file +
                                  " held only 3 of the 27 standards values. Those were loaded; the "
                                  "other boxes keep their values.",
                              "The file " + path("missing.txt") +
                                  " could not be read: " + missingFileReason() + ". The standards "
                                  "keep their values.",
                              "The standards could not be saved to " + nowhere +
                                  ": " + missingFolderReason() + ". A file of that name is left as it "
                                  "was."}));
    }

    // A save that cannot be written (a disk that is full, or a folder that
    // cannot be written) says so and leaves the file it would replace as it was.
    void failedSaveKeepsTheOldFile() {
        const QString disk = folder_->filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        // A 64k tmpfs can only be mounted by root; otherwise the test falls back to a folder that
        // cannot be written.
        const bool tmpfs = runningAsRoot() &&
                           QProcess::execute(QStringLiteral("mount"),
                                             {"-t", "tmpfs", "-o", "size=64k", "tmpfs", disk}) == 0;
        const QString file = disk + QStringLiteral("/standards.txt");
        writeFile(file, "old standards");
        // Writes blocks until one is written short, so the disk is full before saving.
        if (tmpfs) {
            QFile filler(disk + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size()) {
            }
            filler.close();
        } else if (!makeUnwritable(disk)) {
            QSKIP("neither a small disk nor a folder that cannot be written can be had here");
        }
        // The result is read before unmounting or restoring rights, while the save still faces the
        // failing disk.
        save(file);
        const QByteArray kept = readFile(file);
        const QStringList left = QDir(disk).entryList(QDir::Files | QDir::Hidden);
        if (tmpfs)
            QProcess::execute(QStringLiteral("umount"), {disk});
        else
            makeWritable(disk);
        QCOMPARE(kept, QByteArray("old standards"));
        const QStringList messages = program_->desktop.messageTexts();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].startsWith("The standards could not be saved to " + file + ": ") &&
                     messages[0].endsWith(". A file of that name is left as it was."),
                 qPrintable(messages[0]));
        if (tmpfs)
            QVERIFY(messages[0].contains(QStringLiteral("No space left on device")));
        // Hidden files are listed too. Only standards.txt matches, so the failed save leaves no
        // other file named like it in the folder.
        QCOMPARE(left.filter(QStringLiteral("standards")), QStringList{"standards.txt"});
    }

    void editedHeadingsStillLoad() {
        QByteArray data = initialFile();
        // A changed heading is ignored on reading, and the value after it still reaches Text1(1).
        data.replace("DYNAMIE GAUGE", "Dynamic gauge").replace("\"1058\"", "\"1000\"");
        const QString file = path("headings.txt");
        writeFile(file, data);
        load(file);
        QCOMPARE(editor().Text1[1]->text(), QStringLiteral("1000"));
    }

    // The table belongs to the run, not to the editor's window.
    void closedEditorKeepsTheTable() {
        editor().Text7[0]->setText(QStringLiteral("150"));
        // Hiding keeps the same window, whose box still shows the edit.
        editor().hide();
        QCOMPARE(program_->screens->get<Form1>().Text7[0]->text(), QStringLiteral("150"));
        // Closing destroys the window once events are processed; the value lives on in the run's
        // model, and a newly made editor shows it.
        editor().close();
        settle();
        QVERIFY(!program_->screens->find<Form1>());
        QCOMPARE(program_->navigation.standards().table().maxCant[0], std::string("150"));
        QCOMPARE(program_->screens->get<Form1>().Text7[0]->text(), QStringLiteral("150"));
    }

    void otherButtons() {
        editor().show();
        auto& desktop = program_->desktop;
        press("Command2");
        QCOMPARE(desktop.printedScreens.size(), size_t{1});
        // Without a printer, Print shows a message; Calculator and Paint show theirs while those
        // programs are not installed.
        desktop.printerInstalled = false;
        press("Command2");
        press("Command5");
        press("Command6");
        QCOMPARE(desktop.messageTexts(),
                 (QStringList{curve::kNoPrinterMessage, curve::noCalculatorMessage(),
                              curve::noPaintMessage()}));
        // Once both programs are installed, the same buttons start them.
        desktop.installedPrograms = {calculatorName(4), paintName(2)};
        press("Command5");
        press("Command6");
        QCOMPARE(desktop.startedPrograms, (QStringList{calculatorName(4), paintName(2)}));
        // Main Menu shows MAINFORM and leaves the editor visible.
        press("Command1");
        QVERIFY(program_->screen("MAINFORM")->isVisible());
        QVERIFY(editor().isVisible());
    }
};

CURVE_SCREEN_TEST_MAIN(StandardsEditor)
#include "Form1_screen_test.moc"
