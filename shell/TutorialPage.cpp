/*
 * Builds each tutorial page from one row of the page table. The constructor looks up the row for
 * its id, loads the row's image from the compiled resources, and names and colours the three
 * buttons. The BACK and NEXT handlers ask the navigation to show the neighbouring screen by its
 * name. Two flags in the row decide whether this page hides before or after the other page comes
 * up, or stays open under it. PRINT hands the page to the desktop's screen print.
 */
#include "shell/TutorialPage.h"

#include <QImage>
#include <QPushButton>

#include "platform/desktop.h"
#include "platform/navigation.h"
#include "platform/screen_kit.h"
#include "ui_TutorialPage.h"

// The page images are compiled into the screens' static library, whose
// resources register only when asked for by name.
static void loadTutorialResources() {
    // The static local runs the lambda only on the first call, so later pages do not register the
    // resources again.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(tutorial);
        return true;
    }();
    (void)loaded;
}

namespace {

const QColor kOrange(0xFF, 0xE0, 0xC0);
const QColor kDeepOrange(0xFF, 0xC0, 0x80);
const QColor kCyan(0x80, 0xFF, 0xFF);

constexpr const char* kVertical = "Tutorial : Vertical  Curves";
// The object names of the buttons on every page but frmv4, which gives its own three.
constexpr std::array<const char*, 3> kButtons = {"Command1", "Command2", "Command3"};

using Id = TutorialPageId;

// "BACK" shows the page before and hides this one; "NEXT" the page after.
// The title page and frmh1 stay open under what they open.
const TutorialPageLayout kPages[] = {
    {Id::frmv1, "frmv1", kVertical, "frmv1.png", kButtons, "FRMV0", false, "frmv2", false, kOrange},
    {Id::frmv2, "frmv2", kVertical, "frmv2.png", kButtons, "frmv1", false, "frmv3", false, kOrange},
    {Id::frmv3, "frmv3", kVertical, "frmv3.png", kButtons, "frmv2", false, "frmv4", false, kOrange},
    {Id::frmv4,
     "frmv4",
     kVertical,
     "frmv4.png",
     {"Command4", "Command5", "Command6"},
     "frmv3",
     false,
     "frmv5",
     false,
     kOrange},
    {Id::frmv5, "frmv5", kVertical, "frmv5.png", kButtons, "frmv4", false, "frmv6", false, kOrange},
    {Id::frmv6, "frmv6", kVertical, "frmv6.png", kButtons, "frmv5", false, "frmv7", false, kOrange},
    {Id::frmv7, "frmv7", kVertical, "frmv7.png", kButtons, "frmv6", false, nullptr, false,
     kDeepOrange},
    {Id::frmh1, "frmh1", "", "frmh1.png", kButtons, nullptr, false, "frmh2", true, kCyan},
    {Id::frmh2, "frmh2", "Form3", "frmh2.png", kButtons, "frmh1", true, nullptr, false, kCyan},
};

} // namespace

std::span<const TutorialPageLayout> tutorialPages() {
    return kPages;
}

// Indexes the table by the enum's value, so the rows of kPages must stay in the order of
// TutorialPageId; for example frmh1, the eighth value, is row 7.
const TutorialPageLayout& tutorialPage(TutorialPageId id) {
    return kPages[static_cast<std::size_t>(id)];
}

QImage tutorialPageImage(const TutorialPageLayout& page) {
    loadTutorialResources();
    // A missing file gives a null image, which the constructor checks before setting the picture.
    return QImage(QStringLiteral(":/tutorial/") + QLatin1String(page.image));
}

TutorialPage::TutorialPage(curve::ScreenRegistry& screens, TutorialPageId id)
    : QWidget(nullptr), screens_(screens), layout_(tutorialPage(id)), ui(new Ui::TutorialPage) {
    ui->setupUi(this);
    setObjectName(QLatin1String(layout_.name));
    setWindowTitle(QString::fromUtf8(layout_.caption));
    setFixedSize(800, 600);
    curve::setBackground(this, curve::kWhite);

    const QImage image = tutorialPageImage(layout_);
    if (!image.isNull())
        ui->Picture->setPixmap(QPixmap::fromImage(image));

    const std::array<QPushButton*, 3> buttons = {ui->Command1, ui->Command2, ui->Command3};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Only the object names change from page to page; the texts and the slots connected below
        // stay those of Command1, Command2 and Command3.
        buttons[i]->setObjectName(QLatin1String(layout_.buttons[i]));
        curve::setRole(buttons[i], QPalette::Button, layout_.buttonColour);
    }
    // frmv7 and frmh2 have no next page, so on them the third button closes the page.
    if (!layout_.next)
        ui->Command3->setText(QStringLiteral("CLOSE"));

    connect(ui->Command1, &QPushButton::clicked, this, &TutorialPage::PRINT_Click);
    connect(ui->Command2, &QPushButton::clicked, this, &TutorialPage::BACK_Click);
    connect(ui->Command3, &QPushButton::clicked, this, &TutorialPage::NEXT_Click);
    curve::fitToScreen(this);
}

TutorialPage::~TutorialPage() {
    curve::detachScreen(this);
    delete ui;
}

void TutorialPage::PRINT_Click() {
    curve::screenPrint(screens_.desktop(), this);
}

void TutorialPage::BACK_Click() {
    if (!layout_.back) {
        hide();
        return;
    }
    const QString back = QLatin1String(layout_.back);
    // Only frmh2 sets this flag, so it hides first and then shows frmh1. Every other page shows
    // the previous page before hiding itself.
    if (layout_.hideBeforeBack) {
        hide();
        curve::navigation(screens_).show(back, this);
    } else {
        curve::navigation(screens_).show(back, this);
        hide();
    }
}

// "NEXT", or "CLOSE" on the last page of a tutorial.
void TutorialPage::NEXT_Click() {
    if (!layout_.next) {
        hide();
        return;
    }
    curve::navigation(screens_).show(QLatin1String(layout_.next), this);
    // Only frmh1 stays open under the page it shows.
    if (!layout_.staysUnderNext)
        hide();
}
