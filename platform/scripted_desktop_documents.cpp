// The scripted desktop's answers to the report window.
#include <QTextDocument>

#include "platform/scripted_desktop.h"

namespace curve {

namespace {

// Copies the front answer rather than moving it, then pops it. An empty queue gives `cancelled`,
// which each caller chooses to match its own dialog's cancel result.
template <class T> T takeAnswer(std::deque<T>& answers, T cancelled) {
    if (answers.empty())
        return cancelled;
    T answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

QString ScriptedDesktop::openFileDialog(QWidget*, const QString& title) {
    // The title is quoted in the record, so the title Report gives `open "Report"`. The answer
    // comes from the same fileAnswers queue that openFileName and saveFileName use.
    fileDialogs << QStringLiteral("open \"%1\"").arg(title);
    return takeAnswer(fileAnswers, QString());
}

QString ScriptedDesktop::saveFileDialog(QWidget*, const QString& title) {
    fileDialogs << QStringLiteral("save \"%1\"").arg(title);
    return takeAnswer(fileAnswers, QString());
}

PrintResult ScriptedDesktop::printRichText(QWidget*, const QTextDocument& document,
                                           bool selectionPreselected, const QString& docName,
                                           bool unwrapped) {
    // The dialog is recorded and an answer taken before the printer is checked. Even without a
    // printer this records a dialog and consumes an answer, and a cancelled answer is returned
    // ahead of NoPrinter.
    printDialogs.push_back({QStringLiteral("Print"), selectionPreselected});
    if (!takeAnswer(printDialogAnswers, false))
        return PrintResult::Cancelled;
    if (!printerInstalled)
        return PrintResult::NoPrinter;
    printedNames << docName;
    printedDocuments << document.toPlainText();
    printedUnwrapped << unwrapped;
    return PrintResult::Printed;
}

void ScriptedDesktop::pageSetupDialog(QWidget*) {
    printDialogs.push_back({QStringLiteral("Page Setup"), false});
    // Answered from pageSetupAnswers. A queued nullopt or an empty queue leaves `page` as it was,
    // so pageLayout() keeps giving the earlier layout.
    if (const std::optional<QPageLayout> chosen =
            takeAnswer(pageSetupAnswers, std::optional<QPageLayout>()))
        page = *chosen;
}

QPageLayout ScriptedDesktop::pageLayout() {
    return page;
}

void ScriptedDesktop::setClipboard(QMimeData* data) {
    // Takes ownership, so the data is deleted on return. All four fields are overwritten, so a
    // format the data lacks becomes empty.
    const std::unique_ptr<QMimeData> owned(data);
    clipboard = data->text();
    clipboardRtf = data->data(QStringLiteral("text/rtf"));
    clipboardHtml = data->html();
    clipboardImage = data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

std::unique_ptr<QMimeData> ScriptedDesktop::clipboardData() {
    // Rebuilt from the fields on each call, leaving out empty ones; the stored image is not put
    // back.
    auto data = std::make_unique<QMimeData>();
    if (!clipboard.isEmpty())
        data->setText(clipboard);
    if (!clipboardRtf.isEmpty())
        data->setData(QStringLiteral("text/rtf"), clipboardRtf);
    if (!clipboardHtml.isEmpty())
        data->setHtml(clipboardHtml);
    return data;
}

std::optional<int> ScriptedDesktop::chooseItem(QWidget*, const QString& title, const QString&,
                                               const QStringList& items) {
    // The prompt text is not recorded, only the title and items, so a title Units with items A and
    // B gives "Units: A|B".
    choicePrompts << title + QStringLiteral(": ") + items.join(QLatin1Char('|'));
    const std::optional<int> answer = takeAnswer(choiceAnswers, std::optional<int>());
    // An out-of-range answer reads as a cancel; with two items, answer 2 gives nullopt.
    if (answer && (*answer < 0 || *answer >= items.size()))
        return std::nullopt;
    return answer;
}

} // namespace curve
