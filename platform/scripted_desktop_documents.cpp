// The scripted desktop's answers to the report window.
#include <QTextDocument>

#include "platform/scripted_desktop.h"

namespace curve {

namespace {

QString takeFileAnswer(std::deque<QString>& answers) {
    if (answers.empty())
        return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
}

bool takePrintAnswer(std::deque<bool>& answers) {
    if (answers.empty())
        return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

QString ScriptedDesktop::openFileDialog(QWidget*, const QString& title) {
    fileDialogs << QStringLiteral("open \"%1\"").arg(title);
    return takeFileAnswer(fileAnswers);
}

QString ScriptedDesktop::saveFileDialog(QWidget*, const QString& title) {
    fileDialogs << QStringLiteral("save \"%1\"").arg(title);
    return takeFileAnswer(fileAnswers);
}

PrintResult ScriptedDesktop::printRichText(QWidget*, const QTextDocument& document,
                                           bool selectionPreselected, const QString& docName) {
    printDialogs.push_back({QStringLiteral("Print"), selectionPreselected});
    if (!takePrintAnswer(printDialogAnswers))
        return PrintResult::Cancelled;
    printedNames << docName;
    printedDocuments << document.toPlainText();
    return PrintResult::Printed;
}

void ScriptedDesktop::pageSetupDialog(QWidget*) {
    printDialogs.push_back({QStringLiteral("Page Setup"), false});
    takePrintAnswer(printDialogAnswers);
}

void ScriptedDesktop::setClipboard(const QString& text, const QByteArray& rtf,
                                   const QString& html) {
    clipboard = text;
    clipboardRtf = rtf;
    clipboardHtml = html;
}

QString ScriptedDesktop::clipboardText() {
    return clipboard;
}

} // namespace curve
