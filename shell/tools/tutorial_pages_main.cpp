// Makes the tutorial page images from the program's own screens: it drives
// the speed screen and the vertical-curve screen through a worked example by
// their controls' names, takes a picture of the screen at each step and
// draws the step's callouts over it.
//
//   curve-tutorial-pages --write DIR   writes DIR/<page>.png (800 x 600, 24-bit)
//   curve-tutorial-pages --check DIR   renders every page again and compares it
//                                      with DIR/<page>.png; exit 1 when a page
//                                      no longer matches its screen
// Pages of a screen the program does not have are left out.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/tests/screen_test_support.h"
#include "shell/TutorialPage.h"

using curve::testing::Program;

namespace {

constexpr int kBand = 46;   // the page's top band, where the page's buttons stand
constexpr int kLegend = 92; // the strip under the picture that explains the callouts
const QColor kCalloutRed(0xD0, 0x10, 0x10);
const QColor kLegendPaper(0xFF, 0xFB, 0xE6);

struct Callout {
    const char* control; // object name on the screen
    const char* text;    // what the step says about it
};

struct PageStep {
    const char* page;                  // the tutorial page
    const char* screen;                // the screen it shows
    const char* title;                 // the line beside the page's buttons
    std::function<void(QWidget&)> act; // brings the screen to this step
    std::vector<Callout> callouts;
};

template <class T = QWidget> T* control(QWidget& screen, const char* name) {
    T* w = screen.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("tutorial pages: no control %s on %s", name, qPrintable(screen.objectName()));
    return w;
}

void press(QWidget& screen, const char* name) {
    control<QAbstractButton>(screen, name)->click();
    curve::testing::settle();
}

// The worked examples: the speed screen's first example (radius 600 on route A,
// broad gauge) and the vertical curve between 1 in 100 and 1 in 200 at
// chainage 1000, RL 100, radius 4000, chain 20, first as a summit, then as a sag.
std::vector<PageStep> steps() {
    return {
        {"frmh1",
         "frmMPS",
         "Horizontal curve  1 / 2 :  state the problem",
         [](QWidget&) {},
         {{"Frame1", "Choose the gauge"},
          {"Combo1", "Pick the route: its limits fill the constants"},
          {"Frame2", "Type of transition length"},
          {"Frame3", "Cant calculated or fixed"},
          {"Frame4", "Radius known or wanted"},
          {"Text3", "Type the radius (600 m)"},
          {"cmdCALCULATE", "Press CALCULATE"}}},
        {"frmh2",
         "frmMPS",
         "Horizontal curve  2 / 2 :  read the results",
         [](QWidget& s) { press(s, "cmdCALCULATE"); },
         {{"Text16", "Maximum permissible speed (km/h)"},
          {"Text17", "Cant (mm)"},
          {"Text18", "Desirable transition length"},
          {"Text19", "Minimum transition length"},
          {"Text20", "Cant deficiency (mm)"},
          {"Text21", "Cant excess"},
          {"Command3", "PRINT the screen"}}},
        {"frmv1",
         "frmVERTCU",
         "Vertical curve  1 / 7 :  the two gradients",
         [](QWidget&) {},
         {{"Frame2", "Summit or sag"},
          {"Text1", "First gradient, 1 in 100"},
          {"Text2", "Second gradient, 1 in 200"},
          {"Frame3_0", "The sketch follows the inputs"}}},
        {"frmv2",
         "frmVERTCU",
         "Vertical curve  2 / 7 :  the point of intersection",
         [](QWidget&) {},
         {{"Text3", "Chainage of the intersection (1000 m)"},
          {"Text4", "Its reduced level (100 m)"},
          {"Label23_0", "Shown on the sketch"}}},
        {"frmv3",
         "frmVERTCU",
         "Vertical curve  3 / 7 :  gauge, route and radius",
         [](QWidget&) {},
         {{"Frame1", "Choose the gauge"},
          {"Combo1", "The route sets the minimum radius"},
          {"Text15", "Radius (4000 m), may be typed over"},
          {"Label13", "Length of the curve (60 m)"}}},
        {"frmv4",
         "frmVERTCU",
         "Vertical curve  4 / 7 :  is a vertical curve needed?",
         [](QWidget& s) { press(s, "Command1"); },
         {{"Command1", "Press ???... to check the 4 mm/m rule"},
          {"Label4", "The answer and its reason"}}},
        {"frmv5",
         "frmVERTCU",
         "Vertical curve  5 / 7 :  the table of levels",
         [](QWidget& s) { press(s, "cmdRUN"); },
         {{"txtCHORD", "Chain interval (20 m)"},
          {"cmdRUN", "Press RUN"},
          {"List1", "Chainage, length from start and RL per station"}}},
        {"frmv6",
         "frmVERTCU",
         "Vertical curve  6 / 7 :  report and printing",
         [](QWidget& s) { press(s, "cmdRUN"); },
         {{"Command5", "SAVE writes the table as a report"},
          {"Command6", "OPEN / PRINT shows the report window"},
          {"Command7", "CALCULATOR"}}},
        {"frmv7",
         "frmVERTCU",
         "Vertical curve  7 / 7 :  the same curve as a sag",
         [](QWidget& s) {
             press(s, "Option2");
             press(s, "cmdRUN");
         },
         {{"Option2", "Falling, then rising gradient"},
          {"Frame3_1", "The sketch turns over"},
          {"List1", "Levels mirrored about the intersection"},
          {"Command2", "MAIN MENU"}}},
    };
}

// The control's place in the screen's picture.
QRect placeOf(QWidget& screen, QWidget* w) {
    return QRect(w->mapTo(&screen, QPoint(0, 0)), w->size());
}

void drawArrow(QPainter& p, QPointF from, QPointF to) {
    p.drawLine(from, to);
    const QLineF line(to, from);
    const double angle = std::atan2(-line.dy(), line.dx());
    const double head = 9;
    const QPointF a = to + QPointF(std::cos(angle + 0.45) * head, -std::sin(angle + 0.45) * head);
    const QPointF b = to + QPointF(std::cos(angle - 0.45) * head, -std::sin(angle - 0.45) * head);
    QPainterPath tip;
    tip.moveTo(to);
    tip.lineTo(a);
    tip.lineTo(b);
    tip.closeSubpath();
    p.fillPath(tip, p.pen().color());
}

void drawBadge(QPainter& p, QPointF centre, int number) {
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(kCalloutRed);
    p.drawEllipse(centre, 10, 10);
    p.setPen(Qt::white);
    p.drawText(QRectF(centre.x() - 10, centre.y() - 10, 20, 20), Qt::AlignCenter,
               QString::number(number));
}

QImage renderPage(const PageStep& step, QWidget& screen) {
    const QImage shot = screen.grab().toImage();
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(QColor(0xF4, 0xF4, 0xF4));
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    // The band: the page's own buttons stand on its left, the step's title on its right.
    p.fillRect(0, 0, 800, kBand, QColor(0x30, 0x40, 0x60));
    QFont titleFont(QStringLiteral("DejaVu Sans"), 11, QFont::Bold);
    p.setFont(titleFont);
    p.setPen(Qt::white);
    p.drawText(QRect(372, 0, 420, kBand), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromLatin1(step.title));

    // The screen, as large as the room between band and legend allows.
    const QRect room(10, kBand + 6, 780, 600 - kBand - 6 - kLegend - 4);
    const double scale =
        std::min(double(room.width()) / shot.width(), double(room.height()) / shot.height());
    const QSize drawn(qRound(shot.width() * scale), qRound(shot.height() * scale));
    const QRect target(room.x() + (room.width() - drawn.width()) / 2,
                       room.y() + (room.height() - drawn.height()) / 2, drawn.width(),
                       drawn.height());
    p.drawImage(target, shot);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(target.adjusted(0, 0, -1, -1));

    // The legend strip, two columns of numbered lines.
    const QRect legend(10, 600 - kLegend - 4, 780, kLegend);
    p.setPen(QPen(kCalloutRed, 1));
    p.setBrush(kLegendPaper);
    p.drawRoundedRect(legend, 6, 6);
    QFont small(QStringLiteral("DejaVu Sans"), 8, QFont::Bold);
    p.setFont(small);

    // Callouts: a red frame round the control, a numbered badge beside it
    // with an arrow onto the frame, and the line in the legend.
    const int perColumn = 4;
    for (std::size_t i = 0; i < step.callouts.size(); ++i) {
        const Callout& c = step.callouts[i];
        const QRect at = placeOf(screen, control(screen, c.control));
        const QRectF mapped(target.x() + at.x() * scale, target.y() + at.y() * scale,
                            at.width() * scale, at.height() * scale);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kCalloutRed, 2));
        p.drawRoundedRect(mapped.adjusted(-2, -2, 2, 2), 3, 3);
        // The badge sits up and left of the frame, inside the picture.
        QPointF badge(mapped.left() - 16, mapped.top() - 14);
        badge.setX(std::clamp(badge.x(), target.left() + 11.0, target.right() - 11.0));
        badge.setY(std::clamp(badge.y(), target.top() + 11.0, target.bottom() - 11.0));
        p.setPen(QPen(kCalloutRed, 2));
        const QPointF corner(mapped.left() - 2, mapped.top() - 2);
        if (QLineF(badge, corner).length() > 14)
            drawArrow(p, badge + (corner - badge) * (10.0 / QLineF(badge, corner).length()),
                      corner);
        p.setFont(small);
        drawBadge(p, badge, int(i) + 1);

        const int column = int(i) / perColumn, row = int(i) % perColumn;
        const QPointF line(legend.x() + 20 + column * 390, legend.y() + 13 + row * 21);
        drawBadge(p, line, int(i) + 1);
        p.setPen(QColor(0x20, 0x20, 0x20));
        p.drawText(QRectF(line.x() + 16, line.y() - 10, 350, 20), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::fromLatin1(c.text));
    }
    p.end();
    return page.convertToFormat(QImage::Format_RGB888);
}

// Pages differ when more than 1 % of their pixels, averaged over 4 x 4 blocks
// so that font hinting and anti-aliasing do not count, differ by more than a
// quarter of the colour range.
bool samePicture(const QImage& a, const QImage& b, double* differing) {
    if (a.size() != b.size())
        return false;
    const QImage sa = a.convertToFormat(QImage::Format_RGB32)
                          .scaled(a.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage sb = b.convertToFormat(QImage::Format_RGB32)
                          .scaled(b.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    long bad = 0;
    for (int y = 0; y < sa.height(); ++y)
        for (int x = 0; x < sa.width(); ++x) {
            const QRgb pa = sa.pixel(x, y), pb = sb.pixel(x, y);
            const int d =
                std::max({std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                          std::abs(qBlue(pa) - qBlue(pb))});
            if (d > 64)
                ++bad;
        }
    *differing = double(bad) / (sa.width() * sa.height());
    return *differing <= 0.01;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (qstrcmp(argv[1], "--write") != 0 && qstrcmp(argv[1], "--check") != 0)) {
        std::fprintf(stderr, "usage: %s --write|--check DIR\n", argv[0]);
        return 2;
    }
    const bool write = qstrcmp(argv[1], "--write") == 0;
    const QDir dir(QString::fromLocal8Bit(argv[2]));

    // Room for the largest screen without scroll bars, as on a desktop.
    qputenv("CURVE_TEST_SCREEN", "1600x1200");
    curve::testing::prepareEnvironment();
    QApplication app(argc, argv);
    curve::testing::prepareApplication();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    // A text cursor that does not blink is in every picture alike.
    QApplication::setCursorFlashTime(0);

    int failures = 0;
    for (const PageStep& step : steps()) {
        // Every page starts from a freshly opened screen.
        Program program;
        const QString file = dir.filePath(QLatin1String(step.page) + QStringLiteral(".png"));
        QWidget* screen = program.navigation.show(QString::fromLatin1(step.screen));
        if (!screen) {
            if (!write && QFile::exists(file)) {
                std::fprintf(stderr, "%s: the program has no screen %s any more\n", step.page,
                             step.screen);
                ++failures;
            } else {
                std::printf("%s: no screen %s, left out\n", step.page, step.screen);
            }
            continue;
        }
        curve::testing::settle();
        step.act(*screen);
        const QImage page = renderPage(step, *screen);
        if (write) {
            if (!page.save(file, "PNG")) {
                std::fprintf(stderr, "%s: cannot write %s\n", step.page, qPrintable(file));
                ++failures;
            } else {
                std::printf("%s: written\n", step.page);
            }
            continue;
        }
        const QImage stored(file);
        double differing = 1.0;
        if (stored.isNull()) {
            std::fprintf(stderr, "%s: no page image %s\n", step.page, qPrintable(file));
            ++failures;
        } else if (!samePicture(stored, page, &differing)) {
            std::fprintf(stderr,
                         "%s: the page image no longer matches its screen (%.1f %% differs); "
                         "run scripts/tutorial-pages.sh\n",
                         step.page, differing * 100);
            page.save(QDir::temp().filePath(QLatin1String(step.page) + QStringLiteral("-now.png")));
            ++failures;
        } else {
            std::printf("%s: matches (%.2f %% differs)\n", step.page, differing * 100);
        }
    }
    return failures ? 1 : 0;
}
