/*
 * Shows the general help: the reference text loaded from a resource, beside a list of key words
 * read from a data file. The constructor builds the widgets, gives the list and the text tooltip
 * colours, loads the text, wires the buttons and the list, and ends with Form_Load, which fills
 * the list. Choosing a word copies it into the hidden Text1, and foundword searches the text for
 * it. Command1 only hides the window; Command2 prints the screen through the shared desktop.
 */
#include "documents/frmHELP.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

#include "documents/report_window.h"
#include "documents/rich_text_qt.h"
#include "ui_frmHELP.h"

namespace {

// The Base and Text roles take the tooltip roles' colours, so the control's background and text
// look like a tooltip.
void useTooltipColours(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
    widget->setPalette(palette);
}

} // namespace

frmHELP::frmHELP(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmHELP) {
    ui->setupUi(this);
    // Text1 is never shown: it only carries the chosen word from List1_Click to foundword.
    ui->Text1->hide();
    useTooltipColours(ui->List1);
    useTooltipColours(ui->RichTextBox1);
    // The caret is left at the end by this insertion, which the next statement undoes.
    curve::rtf::setDocument(*ui->RichTextBox1->document(),
                            curve::rtf::readRtfResource(QStringLiteral(":/help/help.rtf")));
    // Inserting pushed the caret to the end; the reader starts at the top.
    ui->RichTextBox1->moveCursor(QTextCursor::Start);
    // The selection shows while the list has the focus.
    ui->RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                              Qt::TextSelectableByKeyboard);

    connect(ui->Command1, &QPushButton::clicked, this, &frmHELP::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmHELP::Command2_Click);
    connect(ui->List1, &QListWidget::itemClicked, this, &frmHELP::List1_Click);
    // A click and an activation (Enter or a double click) both search; a double click may run the
    // search twice, with the same result.
    connect(ui->List1, &QListWidget::itemActivated, this, &frmHELP::List1_Click);
    Form_Load();
}

frmHELP::~frmHELP() {
    curve::detachScreen(this);
    delete ui;
}

// The key words come from "help2.txt" supplied with the program; the
// program's folder becomes the working directory, so later reports land there.
// Without the file the list stays empty.
void frmHELP::Form_Load() {
    curve::Desktop& desktop = screens_.desktop();
    const QString folder = desktop.programFolder();
    if (!folder.isEmpty())
        QDir::setCurrent(folder);
    // Cleared first, so the list holds only the words this read finds.
    ui->List1->clear();
    QFile file(QDir(desktop.dataFolder()).filePath(QStringLiteral("help2.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A list that is too large or not text is refused before it is read whole.
    const auto size = static_cast<std::size_t>(std::max<qint64>(file.size(), 0));
    // A file reported larger than the limit is not read at all; otherwise at most one byte past
    // the limit is read, so a file that grew after its size was taken still shows up as too large.
    const QByteArray bytes = size > curve::report::kMaxKeyWordFileBytes
                                 ? QByteArray()
                                 : file.read(curve::report::kMaxKeyWordFileBytes + 1);
    // The larger of the reported size and the bytes read is checked, so neither can hide an
    // oversized file.
    const std::optional<std::string> problem = curve::report::keyWordFileProblem(
        std::max<std::size_t>(size, static_cast<std::size_t>(bytes.size())),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (problem) {
        desktop.message(this, QString::fromStdString(curve::report::keyWordFileMessage(
                                  QFileInfo(file).absoluteFilePath().toStdString(), *problem)));
        return;
    }
    // Only reached when keyWordFileProblem found nothing to report.
    for (const std::string& word : curve::report::readKeyWords(
             std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))))
        ui->List1->addItem(QString::fromStdString(word));
}

void frmHELP::Command1_Click() {
    hide();
}

void frmHELP::Command2_Click() {
    curve::screenPrint(screens_.desktop(), this);
}

void frmHELP::List1_Click(QListWidgetItem* item) {
    if (!item)
        return;
    curve::ScreenRegistry::bringToFront(*this);
    ui->Text1->clear();
    ui->Text1->setText(item->text());
    // The focus goes to the text, so the match that foundword selects is shown highlighted.
    ui->RichTextBox1->setFocus();
    foundword();
}

void frmHELP::foundword() {
    const QString word = ui->Text1->text();
    if (word.isEmpty())
        return;
    // The search starts at position 0, so choosing the same word again finds the same first match;
    // no case-sensitive flag is given, so case is ignored.
    const QTextCursor found =
        ui->RichTextBox1->document()->find(word, 0, QTextDocument::FindWholeWords);
    // No match: the caret and the scroll position stay where they were.
    if (found.isNull())
        return;
    ui->RichTextBox1->setTextCursor(found);
    ui->RichTextBox1->ensureCursorVisible();
}
