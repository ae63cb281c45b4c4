#pragma once
// The desktop seam for tests: dialogs answer from queues (an empty queue
// answers as a cancelled dialog), and every message, file dialog, print and
// started program is recorded.  Pauses return at once and are counted.
#include <QImage>
#include <QMap>
#include <deque>
#include <functional>
#include <vector>

#include "platform/desktop.h"

namespace curve {

class ScriptedDesktop : public Desktop {
public:
    struct Message {
        QString text;
        QString title;
        QString detail;
    };

    // Answers.
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    std::deque<std::optional<QColor>> colourAnswers;
    std::deque<bool> printDialogAnswers;
    bool printerInstalled = true;
    QStringList installedPrograms;
    QString folder;         // programFolder()
    QString dataFolderPath; // dataFolder(); empty: the same as `folder`

    // Records.
    std::vector<Message> messages;
    QStringList inputPrompts;
    QStringList fileDialogs; // "open <folder>" or "save <folder>"
    std::vector<QImage> printedScreens;
    QStringList printedNames;
    QStringList printedDocuments; // plain text of each printed document
    QStringList startedPrograms;
    QMap<QString, QString> settings;
    std::vector<std::chrono::milliseconds> pauses;
    // The report window's dialogs and clipboard: fileDialogs gets
    // "open \"<title>\"" and "save \"<title>\""; every print dialog shown is
    // recorded with whether its selection range was preselected, and answered
    // from printDialogAnswers (Page Setup too).
    struct PrintDialog {
        QString title;
        bool selectionPreselected = false;
    };
    std::vector<PrintDialog> printDialogs;
    QList<bool> printedUnwrapped; // per printed document: printed as report text
    // The page setup: what pageLayout() gives, replaced by the next answer of
    // an accepted Page Setup (nothing: cancelled).
    QPageLayout page = defaultPageLayout();
    std::deque<std::optional<QPageLayout>> pageSetupAnswers;
    // The clipboard as plain text, RTF markup (text/rtf) and HTML; an empty
    // one is not there.  setClipboard() fills all three.
    QString clipboard;
    QByteArray clipboardRtf;
    QString clipboardHtml;
    // The image setClipboard() was given, if any.
    QImage clipboardImage;
    // printImage answers from printDialogAnswers and records the image in
    // printedScreens.
    // Choices: the prompts shown ("<title>: <item>|<item>") and the answers.
    QStringList choicePrompts;
    std::deque<std::optional<int>> choiceAnswers;

    // Run inside message() and pause(), to look at the screens at that moment.
    std::function<void(const QString&)> onMessage;
    std::function<void()> onPause;

    QStringList messageTexts() const;
    // The detail lines of the messages, in order (empty for a message without).
    QStringList messageDetails() const;

    void message(QWidget* parent, const QString& text, const QString& title = {},
                 const QString& detail = {}) override;
    std::optional<QString> inputBox(QWidget* parent, const QString& prompt,
                                    const QString& title = {}) override;
    QString openFileName(QWidget* parent, const QString& folder) override;
    QString saveFileName(QWidget* parent, const QString& folder) override;
    std::optional<QColor> chooseColour(QWidget* parent, const QColor& initial) override;
    // Answered from inputAnswers (the prompt recorded in inputPrompts, the
    // initial text in inputInitials) and fileAnswers ("saveas \"<title>\" <suggested>"
    // recorded in fileDialogs; the filter is the one whose extension the
    // answer has, else the first).
    std::optional<QString> inputText(QWidget* parent, const QString& prompt, const QString& initial,
                                     const QString& title) override;
    SaveChoice saveFileAs(QWidget* parent, const QString& title, const QString& suggested,
                          const QStringList& filters) override;
    QStringList inputInitials;
    PrintResult printDocument(QWidget* parent, const QTextDocument& document,
                              const QString& selectionHtml, const QString& docName) override;
    PrintResult printScreen(QWidget* window, const QString& docName) override;
    std::optional<QString> startProgram(const QStringList& programs) override;
    QString setting(const QString& section, const QString& key, const QString& fallback) override;
    void setSetting(const QString& section, const QString& key, const QString& value) override;
    void pause(std::chrono::milliseconds duration) override;
    QString programFolder() override;
    QString dataFolder() override;
    QString openFileDialog(QWidget* parent, const QString& title) override;
    QString saveFileDialog(QWidget* parent, const QString& title) override;
    PrintResult printRichText(QWidget* parent, const QTextDocument& document,
                              bool selectionPreselected, const QString& docName,
                              bool unwrapped) override;
    void pageSetupDialog(QWidget* parent) override;
    QPageLayout pageLayout() override;
    void setClipboard(QMimeData* data) override;
    std::unique_ptr<QMimeData> clipboardData() override;
    std::optional<int> chooseItem(QWidget* parent, const QString& title, const QString& prompt,
                                  const QStringList& items) override;
    PrintResult printImage(QWidget* parent, const QImage& image, const QString& docName) override;
};

} // namespace curve
