#pragma once
// The desktop seam: everything the screens of curve ask of the desktop goes
// through Desktop, so that the screens run unchanged against the real desktop
// (QtDesktop) and against a scripted one in tests (ScriptedDesktop).
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <chrono>
#include <memory>
#include <optional>

class QWidget;
class QTextDocument;

namespace curve {

// The caption of every message box that names no title of its own, and the
// application key of the settings store.
inline constexpr const char* kProgramTitle = "MIRASTEL";

enum class PrintResult { Printed, NoPrinter, Cancelled, Failed };

class Desktop {
public:
    virtual ~Desktop() = default;

    // A message box with an OK button only; an empty title means the program's
    // title.  A detail, when given, stands as a line of its own below the text:
    // the text stays the fixed message, the detail says why.
    virtual void message(QWidget* parent, const QString& text, const QString& title = {},
                         const QString& detail = {}) = 0;
    // A prompt with a text box; nothing when the user cancels.
    virtual std::optional<QString> inputBox(QWidget* parent, const QString& prompt,
                                            const QString& title = {}) = 0;

    // Open and save dialogs opened in `folder`, with no title, no filter, no
    // default extension and no overwrite prompt; the empty text when cancelled.
    virtual QString openFileName(QWidget* parent, const QString& folder) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& folder) = 0;

    // The colour dialog; nothing when cancelled.
    virtual std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) = 0;

    // A prompt with a text box that starts with `initial`; nothing when cancelled.
    virtual std::optional<QString> inputText(QWidget* parent, const QString& prompt,
                                             const QString& initial, const QString& title) = 0;
    // A save dialog titled `title`, opened on `suggested` (folder and file
    // name), offering `filters` ("PDF document (*.pdf)"), asking before it
    // replaces a file.  The path chosen, with the chosen filter's extension
    // added when the name has none, and that filter; empty when cancelled.
    struct SaveChoice {
        QString path;
        QString filter;
    };
    virtual SaveChoice saveFileAs(QWidget* parent, const QString& title, const QString& suggested,
                                  const QStringList& filters) = 0;

    // Print dialog, then the document on the chosen printer (the selection only
    // when the user asks for it and the document's cursor has one).
    virtual PrintResult printDocument(QWidget* parent, const QTextDocument& document,
                                      const QString& selectionHtml, const QString& docName) = 0;

    // An image of the window's client area as now drawn, on the default
    // printer, without a dialog.
    virtual PrintResult printScreen(QWidget* window, const QString& docName) = 0;

    // Starts the first of `programs` found on the PATH, without waiting for it.
    // Returns the name started, or nothing when none was found or it did not start.
    virtual std::optional<QString> startProgram(const QStringList& programs) = 0;

    // Per-user settings under the program's title, stored as text.
    virtual QString setting(const QString& section, const QString& key,
                            const QString& fallback) = 0;
    virtual void setSetting(const QString& section, const QString& key, const QString& value) = 0;

    // Waits until more than `duration` of elapsed (monotonic) time has passed;
    // windows are repainted meanwhile but no user input is handled.
    virtual void pause(std::chrono::milliseconds duration) = 0;

    // The program's own folder, where the program writes: the standards file
    // and help operations make it the working directory (so later reports
    // land there) and their dialogs open in it.  Beside its files (the build
    // tree) it is the folder of the executable; installed, a per-user folder
    // (created on first use), since the install's folders are read-only.
    virtual QString programFolder() = 0;
    // Where the read-only files supplied with the program are ("help2.txt",
    // credits): the folder of the executable beside its files, the install's
    // data folder (share/curve) when installed.  Read such files from here by
    // full path, never from the working directory.
    virtual QString dataFolder() = 0;

    // ---- The report window (platform/qt_desktop_documents.cpp) ----
    // Open and save dialogs with a title, in the current working directory,
    // listing every file under the filter "All Files (*.*)", with no overwrite
    // prompt; the empty text when cancelled.
    virtual QString openFileDialog(QWidget* parent, const QString& title) = 0;
    virtual QString saveFileDialog(QWidget* parent, const QString& title) = 0;
    // The print dialog titled "Print" without a page-range choice, its
    // selection range preselected when `selectionPreselected`; then `document`
    // on the chosen printer or PDF file, whatever range was chosen there, on
    // the page of the page setup, with page numbers.  An `unwrapped` document
    // (report text) keeps every line whole: it turns the page to landscape
    // when its widest line needs it and is set at the largest size, not above
    // its own and not below 7 pt, at which that line fits.
    virtual PrintResult printRichText(QWidget* parent, const QTextDocument& document,
                                      bool selectionPreselected, const QString& docName,
                                      bool unwrapped) = 0;
    // The page setup dialog (paper, orientation, margins); what the user
    // accepts is kept in the settings and used by the next print and save.
    virtual void pageSetupDialog(QWidget* parent) = 0;
    // The page of the page setup: A4 upright with 10 mm margins until the
    // user chooses otherwise.
    virtual QPageLayout pageLayout() = 0;
    // The clipboard: puts `data` there (taking it over); and a copy of what
    // it holds now (nothing when it is empty).
    virtual void setClipboard(QMimeData* data) = 0;
    virtual std::unique_ptr<QMimeData> clipboardData() = 0;
    // A choice among `items` titled `title`; the index chosen, or nothing
    // when cancelled.
    virtual std::optional<int> chooseItem(QWidget* parent, const QString& title,
                                          const QString& prompt, const QStringList& items) = 0;

    // ---- Plots (platform/plot_view.h) ----
    // The print dialog, then `image` on one page of the chosen printer, as
    // large as the page allows.
    virtual PrintResult printImage(QWidget* parent, const QImage& image,
                                   const QString& docName) = 0;
};

// A4 upright with 10 mm margins.
QPageLayout defaultPageLayout();

// Messages of the helpers below.
inline constexpr const char* kNoPrinterMessage =
    "No printer is installed, so the screen cannot be printed.";
inline constexpr const char* kPrintFailedMessage = "The screen could not be printed.";
// The accessories tried, in order, and the messages that name them.
QStringList calculatorPrograms();
QStringList paintPrograms();
QString noCalculatorMessage();
QString noPaintMessage();

// The extension of a file-dialog filter ("PDF document (*.pdf)" gives
// ".pdf"; empty for none), and `path` with it added when the file name has no
// extension of its own.
QString filterExtension(const QString& filter);
QString withFilterExtension(const QString& path, const QString& filter);

// Screen print with a clear message when it cannot be done; the screen is left as it was.
void screenPrint(Desktop& desktop, QWidget* window);
// The message for a print that could not be done (nothing for a print done or cancelled).
void tellPrintResult(Desktop& desktop, QWidget* parent, PrintResult result);

// "CALC" / "CALCULATOR" and "PAINT".
void startCalculator(Desktop& desktop, QWidget* parent);
void startPaint(Desktop& desktop, QWidget* parent);

} // namespace curve
