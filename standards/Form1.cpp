#include "standards/Form1.h"

#include <map>

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "ui_Form1.h"

namespace {

// The standards file is in the system's 8-bit character set.
std::string toFileText(const QString& text) {
    return text.toLocal8Bit().toStdString();
}
QString fromFileText(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// The box as the user sees it: its row heading, its label and its column.
QString describeBox(const curve::StandardsBox& box) {
    struct Place {
        const char* heading;
        const char* labels[2]; // broad-gauge and metre-gauge column
    };
    static const std::map<int, Place> places = {
        {1, {"DYNAMIC GAUGE", {"", ""}}},
        {2, {"MAX CANT DEFICIENCY", {"PRESTINA", "MAIN LINE"}}},
        {3, {"MAX CANT DEFICIENCY", {"A,B,C", "OTHERS"}}},
        {4, {"MAX CANT GRADIENT", {"NORMAL", "NORMAL"}}},
        {5, {"MAX CANT EXCESS", {"ALL LINE", "ALL LINE"}}},
        {7, {"MAX CANT", {"A,B,C", "ALL LINE"}}},
        {8, {"MAX CANT", {"D and E", "WITH  CE APPROVAL"}}},
        {9, {"MAX CANT GRADIENT", {"CE", "CE"}}},
        {10, {"RATE OF CHANGE OF CANT", {"DESIRABLE", "DESIRABLE"}}},
        {11, {"RATE OF CHANGE OF CANT", {"MAXIMUM", "MAXIMUM"}}},
        {12, {"RATE OF CHANGE OF CANT DEFICIENCY", {"DESIRABLE", "DESIRABLE"}}},
        {13, {"RATE OF CHANGE OF CANT DEFICIENCY", {"MAXIMUM", "MAXIMUM"}}},
        {14, {"VERTICAL CURVE", {"A - ROUTE", "A - ROUTE"}}},
        {15, {"VERTICAL CURVE", {"B - ROUTE", "B - ROUTE"}}},
        {16, {"VERTICAL CURVE", {"C,D,E AND MG ROUTE", "C,D,E AND MG ROUTE"}}},
    };
    const auto place = places.find(box.box);
    if (place == places.end())
        return QString::fromStdString(box.name());
    const int column = box.index.value_or(0);
    QString text = QString::fromLatin1(place->second.heading);
    if (const char* label = place->second.labels[column]; *label)
        text += QStringLiteral(", ") + QString::fromLatin1(label);
    if (box.index)
        text += column == 0 ? QStringLiteral(" (BG)") : QStringLiteral(" (MG)");
    return text;
}

QString quoteMessage(const curve::StandardsBox& box) {
    return QStringLiteral("The value of %1 holds a double quote (\"), which the standards "
                          "file cannot carry. Remove it and save again.")
        .arg(describeBox(box));
}

} // namespace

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
    setTable(curve::initialStandards());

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
    const QString name = which.index ? QStringLiteral("Text%1_%2").arg(which.box).arg(*which.index)
                                     : QStringLiteral("Text%1").arg(which.box);
    return findChild<QLineEdit*>(name);
}

// "SAVE DATA".  A value with a double quote is refused before the dialog, since
// the file cannot carry it; every other failure ends the save silently.
void Form1::Command3_Click() {
    curve::Desktop& desktop = screens_.desktop();
    const QString folder = desktop.programFolder();
    QDir::setCurrent(folder);
    const curve::RouteStandards values = table();
    if (const auto quoted = curve::firstValueWithQuote(values)) {
        desktop.message(this, quoteMessage(*quoted));
        if (QLineEdit* edit = box(*quoted))
            edit->setFocus();
        return;
    }
    const QString path = desktop.saveFileName(this, folder);
    if (path.isEmpty())
        return;
    try {
        const std::string bytes = curve::writeStandardsFile(table());
        // Written beside the target and renamed over it, so a failed write
        // never leaves a damaged standards file behind.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.commit();
    } catch (const std::exception&) {
        // Silent by design: the table stays as it is.
    }
}

void Form1::Command4_Click() {
    LOADFROMFILE();
}

void Form1::LOADFROMFILE() {
    curve::Desktop& desktop = screens_.desktop();
    const QString folder = desktop.programFolder();
    QDir::setCurrent(folder);
    const QString path = desktop.openFileName(this, folder);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    file.close();
    try {
        curve::RouteStandards values = table();
        curve::readStandardsFile(
            std::string_view(data.constData(), static_cast<size_t>(data.size())), values);
        setTable(values);
    } catch (const std::exception&) {
        // Silent by design.
    }
}

void Form1::Command1_Click() {
    curve::navigation(screens_).showMainMenu();
}

void Form1::Command2_Click() {
    curve::screenPrint(screens_.desktop(), this);
}

void Form1::Command5_Click() {
    curve::startCalculator(screens_.desktop(), this);
}

void Form1::Command6_Click() {
    curve::startPaint(screens_.desktop(), this);
}
