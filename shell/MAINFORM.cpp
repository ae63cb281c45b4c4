#include "shell/MAINFORM.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTimer>
#include <chrono>
#include <future>

#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "ui_MAINFORM.h"

namespace {

const QColor kTitleBlue(0x00, 0x00, 0xFF);
const QColor kFlashCyan(0xC0, 0xFF, 0xFF);
const QColor kFlashLightBlue(0x80, 0x80, 0xFF);
// The animation cycle: the first half of the steps flashes the first letter,
// the second half shows it in its own blue.  The counter wraps, so it never overflows.
constexpr std::int16_t kAnimationSteps = 10;

using curve::setTextColour;

// Set by the program before the menu is made (drawPictureAfterShowing).
bool& pictureAfterShowing() {
    static bool after = false;
    return after;
}

} // namespace

void MAINFORM::drawPictureAfterShowing(bool after) {
    pictureAfterShowing() = after;
}

MAINFORM::MAINFORM(curve::ScreenRegistry& screens)
    : QWidget(nullptr), screens_(screens), ui(new Ui::MAINFORM), Timer1(new QTimer(this)) {
    ui->setupUi(this);
    setFixedSize(800, 600);
    curve::setBackground(this, QColor(0x80, 0xFF, 0xFF));
    if (!pictureAfterShowing())
        picture_ = drawPicture();

    Label1 = {ui->Label1_0, ui->Label1_1, ui->Label1_2, ui->Label1_3,
              ui->Label1_4, ui->Label1_5, ui->Label1_6, ui->Label1_7};
    QFont title(QStringLiteral("Comic Neue"), 44, QFont::Bold);
    title.setStyleHint(QFont::Fantasy);
    for (QLabel* letter : Label1) {
        letter->setFont(title);
        letter->setAttribute(Qt::WA_TranslucentBackground);
        setTextColour(letter, kTitleBlue);
    }
    ui->Label2->setAttribute(Qt::WA_TranslucentBackground);
    ui->Label2->installEventFilter(this);

    for (QPushButton* button :
         {ui->Command1, ui->Command2, ui->cmdtl, ui->Command5, ui->Command6, ui->Command4})
        curve::setRole(button, QPalette::Button, QColor(0xC0, 0xFF, 0xFF));
    ui->Command1->hide();
    ui->cmdtl->hide();

    connect(ui->Command1, &QPushButton::clicked, this, &MAINFORM::Command1_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &MAINFORM::Command2_Click);
    connect(ui->cmdtl, &QPushButton::clicked, this, &MAINFORM::cmdtl_Click);
    connect(ui->Command5, &QPushButton::clicked, this, &MAINFORM::Command5_Click);
    connect(ui->Command6, &QPushButton::clicked, this, &MAINFORM::Command6_Click);
    connect(ui->Command4, &QPushButton::clicked, this, &MAINFORM::Command4_Click);

    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &MAINFORM::Timer1_Timer);
    Timer1->start();

    fitToScreenKeepingPicture();
    curve::placeOnScreen(this, nullptr);
    if (picture_.isNull())
        QTimer::singleShot(0, this, &MAINFORM::drawPictureMeanwhile);
}

// Runs once the event loop runs (the start-up pause), when the first windows
// are up: the picture is drawn on another thread and looked for every few
// milliseconds until it is there; the menu shows its background colour until
// then.
void MAINFORM::drawPictureMeanwhile() {
    if (!pictureDrawing_.valid())
        pictureDrawing_ = std::async(std::launch::async, &MAINFORM::drawPicture);
    if (pictureDrawing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        QTimer::singleShot(5, this, &MAINFORM::drawPictureMeanwhile);
        return;
    }
    picture_ = pictureDrawing_.get();
    pictureLabel_->setPixmap(QPixmap::fromImage(picture_));
}

// The picture is painted behind the controls; when the screen is too small
// for the menu, it goes with them into the scroll area.
void MAINFORM::fitToScreenKeepingPicture() {
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    if (!picture_.isNull())
        picture->setPixmap(QPixmap::fromImage(picture_));
    picture->setGeometry(0, 0, 800, 600);
    picture->lower();
    pictureLabel_ = picture;
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    curve::fitToScreen(this);
    if (!layout())
        setFixedSize(800, 600);
}

MAINFORM::~MAINFORM() {
    curve::detachScreen(this);
    delete ui;
}

void MAINFORM::Form_Load() {
    if (QWidget* login = curve::navigation(screens_).show(QStringLiteral("frmPASS")))
        login->repaint();
    screens_.desktop().pause(std::chrono::seconds(2));
}

void MAINFORM::hideMenuButtons() {
    ui->Command2->hide();
    ui->Command4->hide();
    ui->Command5->hide();
    ui->Command6->hide();
}

void MAINFORM::unlockMenu() {
    for (QPushButton* button :
         {ui->Command2, ui->Command4, ui->Command6, ui->Command5, ui->Command1, ui->cmdtl})
        button->show();
    locked_ = false;
}

void MAINFORM::Command1_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmMPS"), this);
    hide();
}

void MAINFORM::Command2_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmVERTCU"), this);
    hide();
}

void MAINFORM::cmdtl_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmTL"), this);
    hide();
}

// "About Prog.": the main menu stays.
void MAINFORM::Command6_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmABOUT"), this);
}

// Help opens beside the main menu, which stays.
void MAINFORM::Command5_Click() {
    curve::navigation(screens_).show(QStringLiteral("frmHELP"), this);
}

void MAINFORM::Command4_Click() {
    screens_.endProgram();
}

void MAINFORM::Label2_DblClick() {
    curve::navigation(screens_).show(QStringLiteral("frmpassdata"), this);
}

void MAINFORM::Timer1_Timer() {
    counter_ = static_cast<std::int16_t>((counter_ + 1) % kAnimationSteps);
    if (counter_ < kAnimationSteps / 2) {
        setTextColour(Label1[0], kFlashCyan);
        setTextColour(Label1[0], kFlashLightBlue);
    } else {
        setTextColour(Label1[0], kTitleBlue);
    }
}

bool MAINFORM::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Label2 && event->type() == QEvent::MouseButtonDblClick) {
        Label2_DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The main menu is the program's main window: closing it ends the program.
void MAINFORM::closeEvent(QCloseEvent* event) {
    event->accept();
    screens_.endProgram();
}

QImage MAINFORM::drawPicture() {
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // Sky over hills and a plain.
    QLinearGradient sky(0, 0, 0, 330);
    sky.setColorAt(0, QColor(0x5A, 0x9B, 0xD8));
    sky.setColorAt(1, QColor(0xD8, 0xEC, 0xF8));
    p.fillRect(0, 0, 800, 330, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7C, 0x9A, 0x6A));
    QPainterPath hills;
    hills.moveTo(0, 300);
    hills.cubicTo(150, 220, 260, 260, 380, 250);
    hills.cubicTo(500, 240, 620, 200, 800, 270);
    hills.lineTo(800, 340);
    hills.lineTo(0, 340);
    p.drawPath(hills);
    QLinearGradient field(0, 300, 0, 600);
    field.setColorAt(0, QColor(0x8D, 0xB8, 0x5A));
    field.setColorAt(1, QColor(0x4E, 0x7A, 0x2E));
    p.fillRect(0, 320, 800, 280, field);

    // A curved line sweeping from the foreground into the distance.
    auto trackPath = [](double offset) {
        QPainterPath path;
        path.moveTo(-40 + offset, 620);
        path.cubicTo(260 + offset, 470 + offset * 0.3, 640 - offset * 0.2, 420, 560, 330);
        return path;
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x9C, 0x8F, 0x7C), 70, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(trackPath(20)); // ballast
    QPen sleepers(QColor(0x6B, 0x4F, 0x32), 50, Qt::CustomDashLine, Qt::FlatCap);
    sleepers.setDashPattern({0.12, 0.35});
    p.setPen(sleepers);
    p.drawPath(trackPath(20));
    p.setPen(QPen(QColor(0x3A, 0x3A, 0x40), 4));
    p.drawPath(trackPath(0));
    p.drawPath(trackPath(40));

    // The train on the curve: locomotive and two coaches, smaller with distance.
    const QColor bodies[] = {QColor(0xB0, 0x20, 0x20), QColor(0x1E, 0x4E, 0x9A),
                             QColor(0x1E, 0x4E, 0x9A)};
    const QPointF places[] = {{520, 372}, {445, 418}, {352, 458}};
    const double scales[] = {0.8, 1.0, 1.2};
    for (int i = 2; i >= 0; --i) {
        p.save();
        p.translate(places[i]);
        p.rotate(-28 + i * 8);
        p.scale(scales[i], scales[i]);
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(bodies[i]);
        p.drawRoundedRect(QRectF(-45, -22, 90, 34), 6, 6);
        p.setBrush(QColor(0xF4, 0xE7, 0xA1));
        for (int w = 0; w < 4; ++w)
            p.drawRect(QRectF(-38 + w * 20, -16, 12, 10));
        p.setBrush(QColor(0x20, 0x20, 0x20));
        p.drawEllipse(QPointF(-28, 13), 6, 6);
        p.drawEllipse(QPointF(28, 13), 6, 6);
        p.restore();
    }

    // The oval frame fading to dark towards the edges.
    QRadialGradient fade(QPointF(400, 300), 400);
    fade.setColorAt(0.0, QColor(0, 0, 0, 0));
    fade.setColorAt(0.72, QColor(0, 0, 0, 0));
    fade.setColorAt(0.92, QColor(0, 0, 0, 200));
    fade.setColorAt(1.0, QColor(0, 0, 0, 255));
    p.save();
    p.translate(400, 300);
    p.scale(1.0, 0.75);
    p.translate(-400, -300);
    p.setPen(Qt::NoPen);
    p.setBrush(fade);
    p.drawRect(QRectF(-400, -400, 1600, 1400));
    p.restore();
    return image;
}
