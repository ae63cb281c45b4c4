/*
 * Builds the about screen from the program's title, the version macros and the credits file, which
 * is read when the screen is made. Its buttons hide the screen or ask the navigation to show
 * frmCONTACT or frmack by name. The static helpers are shared with the contact and acknowledgement
 * screens, which read the same credits file through shippedCredits.
 */
#include "shell/frmABOUT.h"

#include <QDir>

#include "curve_version.h"
#include "platform/desktop.h"
#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "ui_frmABOUT.h"

frmABOUT::frmABOUT(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::frmABOUT) {
    ui->setupUi(this);
    setWindowTitle(QStringLiteral("About ") + QLatin1String(curve::kProgramTitle));
    curve::setBackground(this, QColor(0xC0, 0xFF, 0xFF));

    // The file is read again each time an about screen is constructed; nothing is cached.
    const curve::Credits credits = shippedCredits(screens_.desktop());
    // Scaled to the width that setupUi gave the label, keeping the aspect ratio.
    ui->Image1->setPixmap(QPixmap::fromImage(logo(ui->Image1->width())));
    ui->Label1->setText(QLatin1String(curve::kProgramTitle));
    QFont title = ui->Label1->font();
    title.setPointSize(22);
    title.setBold(true);
    ui->Label1->setFont(title);
    curve::setTextColour(ui->Label1, QColor(0x00, 0x00, 0xFF));
    ui->Label2->setText(versionLine());
    ui->Label3->setText(QString::fromStdString(credits.licence));
    ui->Label4->setText(QString::fromStdString(credits.maintainers));
    ui->Label5->setText(QString::fromStdString(credits.contact));

    connect(ui->Command1, &QPushButton::clicked, this, &frmABOUT::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &frmABOUT::Command2_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &frmABOUT::Command3_Click);
    curve::fitToScreen(this);
}

frmABOUT::~frmABOUT() {
    curve::detachScreen(this);
    delete ui;
}

// "OK": the contact and acknowledgement screens stay as they are.
void frmABOUT::Command1_Click() {
    hide();
}

void frmABOUT::Command2_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmCONTACT"), this);
}

void frmABOUT::Command3_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmack"), this);
}

QString frmABOUT::versionLine() {
    // With version 1.0 and an empty revision this gives "Version 1.0"; a revision r gives "Version
    // 1.0 (revision r)".
    QString line = QStringLiteral("Version ") + QLatin1String(CURVE_VERSION);
    const QString revision = QLatin1String(CURVE_SOURCE_REVISION);
    if (!revision.isEmpty())
        line += QStringLiteral(" (revision ") + revision + QLatin1Char(')');
    return line;
}

curve::Credits frmABOUT::shippedCredits(curve::Desktop& desktop) {
    const QString file =
        QDir(desktop.dataFolder()).filePath(QLatin1String(curve::kCreditsFileName));
    // loadCredits turns any failure to read or parse the file into the built-in credits.
    return curve::loadCredits(file.toStdString());
}

// The program's icon: a curved track.
QImage frmABOUT::logo(int size) {
    // Registers the tutorial resource set, which also holds the page images, before the logo is
    // looked up in it.
    Q_INIT_RESOURCE(tutorial);
    return QImage(QStringLiteral(":/tutorial/logo.png"))
        .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
