/*
 * Stands in for the real desktop in tests by answering each dialog from the matching public queue
 * and recording each request in the matching public list. Each dialog method first records what it
 * was asked (a prompt, a folder, a document name), then takes the front answer through take(). An
 * empty queue gives the cancelled result: nullopt, an empty path or false. Tests fill and read the
 * answer and record members directly. onMessage and onPause let a test run code at the moment a
 * message or pause happens. printScreen is the one method that reads a real widget, grabbing the
 * pixels of the window it is given.
 */
#include "platform/scripted_desktop.h"

#include <QTextDocument>
#include <QWidget>

namespace curve {

namespace {

// Moves the front answer out and pops it, or gives nullopt when the queue is empty. For a queue of
// optionals the result is nested, and callers flatten it with value_or.
template <class T> std::optional<T> take(std::deque<T>& queue) {
    if (queue.empty())
        return std::nullopt;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

QStringList ScriptedDesktop::messageTexts() const {
    QStringList texts;
    for (const Message& m : messages)
        texts << m.text;
    return texts;
}

QStringList ScriptedDesktop::messageDetails() const {
    QStringList details;
    for (const Message& m : messages)
        details << m.detail;
    return details;
}

void ScriptedDesktop::message(QWidget*, const QString& text, const QString& title,
                              const QString& detail) {
    // A message without a title is recorded under kProgramTitle, so a test can check the title
    // even when the caller passed none.
    messages.push_back(
        {text, title.isEmpty() ? QString::fromLatin1(kProgramTitle) : title, detail});
    // The hook runs after the record is pushed, so it already sees this message at the back of
    // messages.
    if (onMessage)
        onMessage(text);
}

std::optional<QString> ScriptedDesktop::inputBox(QWidget*, const QString& prompt, const QString&) {
    inputPrompts << prompt;
    // The title is ignored. value_or(std::nullopt) flattens the nested optional, so a queued
    // nullopt and an exhausted queue both reach the caller as a cancelled box.
    return take(inputAnswers).value_or(std::nullopt);
}

QString ScriptedDesktop::openFileName(QWidget*, const QString& dir) {
    fileDialogs << QStringLiteral("open ") + dir;
    // Open, save and save-as all take from the one fileAnswers queue, so a script queues one path
    // per file dialog in call order; an empty path means cancelled.
    return take(fileAnswers).value_or(QString());
}

QString ScriptedDesktop::saveFileName(QWidget*, const QString& dir) {
    fileDialogs << QStringLiteral("save ") + dir;
    return take(fileAnswers).value_or(QString());
}

std::optional<QString> ScriptedDesktop::inputText(QWidget* parent, const QString& prompt,
                                                  const QString& initial, const QString& title) {
    // The initial text is recorded here; inputBox then records the prompt and takes the answer
    // from inputAnswers.
    inputInitials << initial;
    return inputBox(parent, prompt, title);
}

Desktop::SaveChoice ScriptedDesktop::saveFileAs(QWidget*, const QString& title,
                                                const QString& suggested,
                                                const QStringList& filters) {
    fileDialogs << QStringLiteral("saveas \"%1\" %2").arg(title, suggested);
    const QString path = take(fileAnswers).value_or(QString());
    // A cancelled dialog gives a default-constructed SaveChoice.
    if (path.isEmpty())
        return {};
    // The first filter is the default (value(0) gives an empty string when there are no filters).
    // The loop replaces it with each candidate whose non-empty extension ends the path, ignoring
    // case, so the last such match wins.
    QString filter = filters.value(0);
    for (const QString& candidate : filters)
        if (!filterExtension(candidate).isEmpty() &&
            path.endsWith(filterExtension(candidate), Qt::CaseInsensitive))
            filter = candidate;
    return {withFilterExtension(path, filter), filter};
}

std::optional<QColor> ScriptedDesktop::chooseColour(QWidget*, const QColor&) {
    return take(colourAnswers).value_or(std::nullopt);
}

PrintResult ScriptedDesktop::printDocument(QWidget*, const QTextDocument& document, const QString&,
                                           const QString& docName) {
    // The printer is checked before any answer is taken, so with no printer printDialogAnswers is
    // left untouched and nothing is recorded.
    if (!printerInstalled)
        return PrintResult::NoPrinter;
    if (!take(printDialogAnswers).value_or(false))
        return PrintResult::Cancelled;
    printedNames << docName;
    printedDocuments << document.toPlainText();
    return PrintResult::Printed;
}

// No dialog answer is consumed here: with a printer installed this always prints, and the window
// is grabbed, so it must not be null.
PrintResult ScriptedDesktop::printScreen(QWidget* window, const QString& docName) {
    if (!printerInstalled)
        return PrintResult::NoPrinter;
    printedScreens.push_back(window->grab().toImage());
    printedNames << docName;
    return PrintResult::Printed;
}

std::optional<QString> ScriptedDesktop::startProgram(const QStringList& programs) {
    // Names are tried in order, and only the first installed one is started and recorded. For
    // example, installedPrograms {"b"} and programs {"a","b","c"} record and return "b".
    for (const QString& name : programs) {
        if (installedPrograms.contains(name)) {
            startedPrograms << name;
            return name;
        }
    }
    return std::nullopt;
}

QString ScriptedDesktop::setting(const QString& section, const QString& key,
                                 const QString& fallback) {
    // Settings are stored under "section/key", so ("Settings","MainLeft") reads
    // "Settings/MainLeft"; a missing key gives the fallback without storing it.
    return settings.value(section + QLatin1Char('/') + key, fallback);
}

void ScriptedDesktop::setSetting(const QString& section, const QString& key, const QString& value) {
    settings[section + QLatin1Char('/') + key] = value;
}

void ScriptedDesktop::pause(std::chrono::milliseconds duration) {
    // The pause returns at once; only its length is kept.
    pauses.push_back(duration);
    if (onPause)
        onPause();
}

QString ScriptedDesktop::programFolder() {
    return folder;
}

QString ScriptedDesktop::dataFolder() {
    // An empty dataFolderPath makes the data folder the program folder.
    return dataFolderPath.isEmpty() ? folder : dataFolderPath;
}

PrintResult ScriptedDesktop::printImage(QWidget*, const QImage& image, const QString& docName) {
    if (!printerInstalled)
        return PrintResult::NoPrinter;
    // Unlike printDocument, a print dialog entry is recorded before the answer is taken, but only
    // when a printer is installed.
    printDialogs.push_back({QStringLiteral("Print"), false});
    if (!take(printDialogAnswers).value_or(false))
        return PrintResult::Cancelled;
    printedScreens.push_back(image);
    printedNames << docName;
    return PrintResult::Printed;
}

} // namespace curve
