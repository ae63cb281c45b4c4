/*
 * Edits the run's route standards table, which is held by the StandardsModel reached through
 * curve::links. The constructor fills the boxes from that table first and only then connects each
 * box, so that from then on every change of a box writes its entry back into the model.
 * forEachColumn pairs each two-box array with the table entry it holds, and table(), setTable()
 * and the constructor's wiring all go through it. SAVE and LOAD work through the desktop's file
 * dialogs in the program folder. The other buttons open the main menu, print the screen, or start
 * the calculator or paint.
 */
#include "standards/Form1.h"

#include <QDir>
#include <QFile>

#include "common/report_file.h"

#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "screens/calculator_links.h"
#include "standards/standards_model.h"
#include "ui_Form1.h"

namespace {

// The standards file is in the system's 8-bit character set.
std::string toFileText(const QString& text) {
    // Converts to the file's 8-bit form; fromFileText below is the way back, so boxes and table
    // hold the same text.
    return text.toLocal8Bit().toStdString();
}
QString fromFileText(const std::string& text) {
    // The length is passed, so all of the string's bytes are converted, not only those before a
    // zero byte.
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Calls f twelve times, once for each column entry, with its pair of boxes (0 and 1) and a pointer
// to the GaugeColumn member it fills; the three vertical radius boxes are handled apart by each
// caller.
template <class F> void Form1::forEachColumn(F&& f) const {
    f(Text1, &curve::RouteStandards::dynamicGauge);
    f(Text2, &curve::RouteStandards::maxCantDeficiencyMain);
    f(Text3, &curve::RouteStandards::maxCantDeficiencyOther);
    f(Text4, &curve::RouteStandards::cantGradientNormal);
    f(Text5, &curve::RouteStandards::maxCantExcess);
    f(Text7, &curve::RouteStandards::maxCant);
    f(Text8, &curve::RouteStandards::maxCantSpecial);
    f(Text9, &curve::RouteStandards::cantGradientApproved);
    f(Text10, &curve::RouteStandards::cantRateDesirable);
    f(Text11, &curve::RouteStandards::cantRateMaximum);
    f(Text12, &curve::RouteStandards::deficiencyRateDesirable);
    f(Text13, &curve::RouteStandards::deficiencyRateMaximum);
}

Form1::Form1(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::Form1) {
    ui->setupUi(this);
    // The caption is empty.  An empty title would make the window system show
    // the program's name instead, so the caption is a single blank.
    setWindowTitle(QStringLiteral(" "));
    curve::setBackground(this, curve::kLightGrey);

    Text1 = {ui->Text1_0, ui->Text1_1};
    Text2 = {ui->Text2_0, ui->Text2_1};
    Text3 = {ui->Text3_0, ui->Text3_1};
    Text4 = {ui->Text4_0, ui->Text4_1};
    Text5 = {ui->Text5_0, ui->Text5_1};
    Text7 = {ui->Text7_0, ui->Text7_1};
    Text8 = {ui->Text8_0, ui->Text8_1};
    Text9 = {ui->Text9_0, ui->Text9_1};
    Text10 = {ui->Text10_0, ui->Text10_1};
    Text11 = {ui->Text11_0, ui->Text11_1};
    Text12 = {ui->Text12_0, ui->Text12_1};
    Text13 = {ui->Text13_0, ui->Text13_1};
    Text14 = ui->Text14;
    Text15 = ui->Text15;
    Text16 = ui->Text16;
    // This fill happens before any box is connected, so it does not write back into the model.
    setTable(curve::links(screens_).standards().table());
    // Each box writes its own entry, so the table of the run is always what
    // the boxes show.
    auto follow = [this](QLineEdit* box, auto write) {
        // textChanged fires for typed text and for setText alike, which is what lets setTable
        // after construction reach the model.
        connect(box, &QLineEdit::textChanged, this, [this, write](const QString& text) {
            curve::StandardsModel& model = curve::links(screens_).standards();
            curve::RouteStandards table = model.table();
            write(table, toFileText(text));
            model.setTable(std::move(table));
        });
    };
    forEachColumn([&](const std::array<QLineEdit*, 2>& boxes,
                      curve::GaugeColumn curve::RouteStandards::*entry) {
        for (std::size_t i = 0; i < 2; ++i)
            follow(boxes[i], [entry, i](curve::RouteStandards& t, std::string v) {
                (t.*entry)[i] = std::move(v);
            });
    });
    follow(Text14,
           [](curve::RouteStandards& t, std::string v) { t.verticalRadiusA = std::move(v); });
    follow(Text15,
           [](curve::RouteStandards& t, std::string v) { t.verticalRadiusB = std::move(v); });
    follow(Text16,
           [](curve::RouteStandards& t, std::string v) { t.verticalRadiusOthers = std::move(v); });

    connect(ui->Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(ui->Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(ui->Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(ui->Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    curve::fitToScreen(this);
}

Form1::~Form1() {
    curve::detachScreen(this);
    delete ui;
}

// Builds a new table from the boxes alone, each text converted to the file's character set; the
// model is not read.
curve::RouteStandards Form1::table() const {
    curve::RouteStandards table;
    forEachColumn([&](const std::array<QLineEdit*, 2>& boxes,
                      curve::GaugeColumn curve::RouteStandards::*entry) {
        for (int i = 0; i < 2; ++i)
            (table.*entry)[i] = toFileText(boxes[i]->text());
    });
    table.verticalRadiusA = toFileText(Text14->text());
    table.verticalRadiusB = toFileText(Text15->text());
    table.verticalRadiusOthers = toFileText(Text16->text());
    return table;
}

// Once the constructor has connected the boxes, each setText here also writes that entry into the
// model, one box at a time.
void Form1::setTable(const curve::RouteStandards& table) {
    forEachColumn([&](const std::array<QLineEdit*, 2>& boxes,
                      curve::GaugeColumn curve::RouteStandards::*entry) {
        for (int i = 0; i < 2; ++i)
            boxes[i]->setText(fromFileText((table.*entry)[i]));
    });
    Text14->setText(fromFileText(table.verticalRadiusA));
    Text15->setText(fromFileText(table.verticalRadiusB));
    Text16->setText(fromFileText(table.verticalRadiusOthers));
}

QLineEdit* Form1::box(const curve::StandardsBox& which) const {
    // For example, {box 3, index 1} looks up "Text3_1" and {box 14, no index} looks up "Text14";
    // the result is null when no child has that name.
    const QString name = which.index ? QStringLiteral("Text%1_%2").arg(which.box).arg(*which.index)
                                     : QStringLiteral("Text%1").arg(which.box);
    return findChild<QLineEdit*>(name);
}

// "SAVE DATA".  A value with a double quote is refused before the dialog, since
// the file cannot carry it.  The file is written whole beside the target and
// renamed over it, so a failed write (a full disk) leaves the old file as it
// was, and says so.
void Form1::Command3_Click() {
    curve::Desktop& desktop = screens_.desktop();
    const QString folder = desktop.programFolder();
    // The current directory is moved to the program folder before the dialog, so relative paths
    // resolve there.
    QDir::setCurrent(folder);
    const curve::RouteStandards values = table();
    // The check runs on the table as the boxes hold it, before any dialog; the refusal names the
    // value and puts the cursor in its box when that box exists.
    if (const auto quoted = curve::firstValueWithQuote(values)) {
        desktop.message(this, QString::fromStdString(curve::quoteRefusalMessage(*quoted)));
        if (QLineEdit* edit = box(*quoted))
            edit->setFocus();
        return;
    }
    const QString path = desktop.saveFileName(this, folder);
    // An empty path means the dialog was cancelled: nothing is written and nothing is said.
    if (path.isEmpty())
        return;
    try {
        curve::writeFileAtomically(QFile::encodeName(path).toStdString(),
                                   curve::writeStandardsFile(values));
    } catch (const curve::FileError& error) {
        desktop.message(this, QString::fromStdString(curve::standardsNotSavedMessage(
                                  path.toStdString(), error.reason())));
    }
}

void Form1::Command4_Click() {
    LOADFROMFILE();
}

// Called by the LOAD button's handler; it reads the file chosen in the open dialog and puts its
// values into the boxes.
void Form1::LOADFROMFILE() {
    curve::Desktop& desktop = screens_.desktop();
    const QString folder = desktop.programFolder();
    QDir::setCurrent(folder);
    const QString path = desktop.openFileName(this, folder);
    if (path.isEmpty())
        return;
    // A cancelled dialog changes nothing and says nothing; every other
    // failure says what happened, and a file that is not a standards file
    // changes nothing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        desktop.message(this, QString::fromStdString(curve::standardsNotReadMessage(
                                  path.toStdString(), file.errorString().toStdString())));
        return;
    }
    // A standards file is about a kilobyte; a huge file is not read whole.
    constexpr qint64 kLargest = 1 << 20;
    // One byte more than the limit is asked for, so an oversized file shows up as more than
    // kLargest bytes without being read in full: a 2 MiB file gives 1048577 bytes and is refused.
    const QByteArray data = file.read(kLargest + 1);
    const bool readError = file.error() != QFileDevice::NoError;
    // The reason is taken while the file is still open.
    const QString reason =
        readError ? file.errorString() : QStringLiteral("it is larger than any standards file");
    file.close();
    if (readError || data.size() > kLargest) {
        desktop.message(this, QString::fromStdString(curve::standardsNotReadMessage(
                                  path.toStdString(), reason.toStdString())));
        return;
    }
    // The file is parsed into a copy of the boxes' table, so a file with a non-number changes
    // neither the boxes nor the model.
    curve::RouteStandards values = table();
    const curve::StandardsReadResult result = curve::readStandardsFile(
        std::string_view(data.constData(), static_cast<size_t>(data.size())), values);
    if (result.firstNonNumber) {
        desktop.message(this, QString::fromStdString(curve::standardsNotNumberMessage(
                                  path.toStdString(), *result.firstNonNumber)));
        return;
    }
    // A short file is still applied, and the message about how many values it held comes after.
    setTable(values);
    if (!result.complete())
        desktop.message(this, QString::fromStdString(curve::standardsShortFileMessage(
                                  path.toStdString(), result.valuesRead)));
}

void Form1::Command1_Click() {
    // Goes back to the main menu through the shell's navigation.
    curve::navigation(screens_).showMainMenu();
}

void Form1::Command2_Click() {
    // Hands this screen to the desktop's screen printing.
    curve::screenPrint(screens_.desktop(), this);
}

void Form1::Command5_Click() {
    // Starts the calculator through the desktop.
    curve::startCalculator(screens_.desktop(), this);
}

void Form1::Command6_Click() {
    // Starts paint through the desktop.
    curve::startPaint(screens_.desktop(), this);
}
