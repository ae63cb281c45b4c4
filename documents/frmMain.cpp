/*
 * Runs the main frame: a multiple-document area of frmDocument windows, a menu acting on the
 * active document, and a status bar with its file path, date and time. The frame opens once,
 * through showWindow (placing it and loading the report file) or showReport (placing it and
 * showing a report's bytes). Anything that needs a document's whole text goes through
 * wholeActiveForm, which first completes a document still being filled in. The frame's place and
 * size are stored in twips on close and read back by placeFrame, and the frame filters each
 * document's key presses, so that Copy and Paste use its own rich-text paths.
 */
#include "documents/frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTime>
#include <QTimer>

#include "common/report_file.h"
#include "documents/frmDocument.h"
#include "documents/report_window.h"
#include "documents/rich_text_qt.h"
#include "platform/qt_text.h"
#include "platform/screen_kit.h"
#include "ui_frmMain.h"

// The icons are compiled into the static screen library, whose resources a
// program only sees once they are registered.
static void registerIconResources() {
    // Only reached when the application has no usable window icon.
    Q_INIT_RESOURCE(help);
}

namespace report = curve::report;
using curve::qs;

namespace {

// Lives for the whole run: a frame opened again continues the numbering.
std::int32_t g_documentCounter = 0;

// A sunken, framed label with 4-pixel side margins, used for each of the three status panels.
QLabel* panel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

// The file as the user can find it: "OUTPUT" with the folder it is in.
std::string absolute(const QString& path) {
    // Resolved against the process's working directory at the time of the call.
    return QDir::current().absoluteFilePath(path).toStdString();
}

// The program's icon on the frame and every document, also where no icon
// theme provides it (a program run from its build folder).
QIcon programIcon() {
    // An icon with no available sizes means none was set for the application.
    QIcon icon = QApplication::windowIcon();
    if (!icon.availableSizes().isEmpty())
        return icon;
    registerIconResources();
    icon = QIcon(QStringLiteral(":/icons/curve.png"));
    // A second, 16-pixel image in the same icon serves small sizes such as title bars.
    icon.addFile(QStringLiteral(":/icons/curve-16.png"));
    return icon;
}

// The page of the page setup in the rich-text model's terms.
curve::rtf::PageFormat pageFormat(const QPageLayout& layout) {
    // Millimetres to twips, rounded: 210 mm gives 210 × 1440 / 25.4 = 11905.5, so 11906.
    const auto twips = [](double mm) { return static_cast<int>(std::lround(mm * 1440 / 25.4)); };
    const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    curve::rtf::PageFormat page;
    page.paperWidthTwips = twips(paper.width());
    page.paperHeightTwips = twips(paper.height());
    page.marginLeftTwips = twips(margins.left());
    page.marginRightTwips = twips(margins.right());
    page.marginTopTwips = twips(margins.top());
    page.marginBottomTwips = twips(margins.bottom());
    // The orientation is handed to report::turned separately, together with the sizes read from
    // the page size.
    return curve::report::turned(page, layout.orientation() == QPageLayout::Landscape);
}

// The widest line of the calculators' reports, in characters.
constexpr int kWidestReportLine = 181;

} // namespace

frmMain::frmMain(curve::ScreenRegistry& screens)
    : QMainWindow(nullptr), screens_(screens), ui(new Ui::frmMain), clock_(new QTimer(this)) {
    ui->setupUi(this);
    // The two separators before "Exit" are both shown.
    ui->mnuFile->setSeparatorsCollapsible(false);
    ui->mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The status panel stretches to take the spare width; the date and time stay at the right as
    // permanent widgets.
    statusPanel_ = panel(ui->sbStatusBar, QStringLiteral("sbStatusBarPanel1"));
    statusPanel_->setText(QStringLiteral("Status"));
    datePanel_ = panel(ui->sbStatusBar, QStringLiteral("sbStatusBarPanel2"));
    timePanel_ = panel(ui->sbStatusBar, QStringLiteral("sbStatusBarPanel3"));
    ui->sbStatusBar->addWidget(statusPanel_, 1);
    ui->sbStatusBar->addPermanentWidget(datePanel_);
    ui->sbStatusBar->addPermanentWidget(timePanel_);
    ui->sbStatusBar->setSizeGripEnabled(true);
    // Called once before the timer starts, so the date and time show before the first tick a
    // second later.
    showClock();
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &frmMain::showClock);
    clock_->start();

    connect(ui->mnuFileOpen, &QAction::triggered, this, &frmMain::mnuFileOpen_Click);
    connect(ui->mnuFileSave, &QAction::triggered, this, &frmMain::mnuFileSave_Click);
    connect(ui->mnuFileSaveAs, &QAction::triggered, this, &frmMain::mnuFileSaveAs_Click);
    connect(ui->mnuFilePageSetup, &QAction::triggered, this, &frmMain::mnuFilePageSetup_Click);
    connect(ui->mnuFilePrint, &QAction::triggered, this, &frmMain::mnuFilePrint_Click);
    connect(ui->mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(ui->mnuEditCopy, &QAction::triggered, this, &frmMain::mnuEditCopy_Click);
    connect(ui->mnuEditPaste, &QAction::triggered, this, &frmMain::mnuEditPaste_Click);
    connect(ui->mnuEditPasteSpecial, &QAction::triggered, this,
            &frmMain::mnuEditPasteSpecial_Click);
    connect(ui->mnuWindowNewWindow, &QAction::triggered, this, &frmMain::mnuWindowNewWindow_Click);
    connect(ui->mnuWindowCascade, &QAction::triggered, this, &frmMain::mnuWindowCascade_Click);
    connect(ui->mnuWindowTileHorizontal, &QAction::triggered, this,
            &frmMain::mnuWindowTileHorizontal_Click);
    connect(ui->mnuWindowTileVertical, &QAction::triggered, this,
            &frmMain::mnuWindowTileVertical_Click);
    connect(ui->mnuWindowArrangeIcons, &QAction::triggered, this,
            &frmMain::mnuWindowArrangeIcons_Click);
    // The list of documents is rebuilt every time the Window menu opens, so it names the windows
    // open now.
    connect(ui->mnuWindow, &QMenu::aboutToShow, this, &frmMain::fillWindowList);
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this, &frmMain::showActivePath);
    // Set before any document exists: LoadNewDoc copies this icon to each document and its window.
    setWindowIcon(programIcon());
}

frmMain::~frmMain() {
    curve::detachScreen(this);
    delete ui;
}

std::int32_t frmMain::documentCounter() {
    // The counter is a file-level global, not a member, so a frame opened again continues the
    // numbering.
    return g_documentCounter;
}

QMdiArea* frmMain::mdiArea() const {
    return ui->mdiArea;
}

void frmMain::showWindow() {
    // Only the first call places the frame and loads the report file; later calls only bring it
    // forward.
    if (!opened_) {
        opened_ = true;
        MDIForm_Load();
    }
    toFront();
}

void frmMain::showReport(const curve::WrittenReport& report) {
    // A frame first opened for a report is placed but loads no report file; opened_ stops a later
    // showWindow from loading it.
    if (!opened_) {
        opened_ = true;
        placeFrame();
    }
    // A document already showing this report is brought forward instead of opening a second copy.
    for (QMdiSubWindow* window : ui->mdiArea->subWindowList()) {
        auto* document = qobject_cast<frmDocument*>(window->widget());
        if (document && document->reportSerial() == report.serial) {
            if (window->isMinimized())
                window->showNormal();
            ui->mdiArea->setActiveSubWindow(window);
            toFront();
            return;
        }
    }
    frmDocument* document = LoadNewDoc();
    // The path is set after loading, so showActivePath reads "Loading ..." while a long report is
    // still being filled in; the loaded signal updates it afterwards.
    document->LoadBytes(report.bytes);
    document->setCaption(report.caption());
    document->setFilePath(report.path);
    document->setReportSerial(report.serial);
    fillArea(document);
    showActivePath();
    toFront();
}

void frmMain::toFront() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    curve::ScreenRegistry::bringToFront(*this);
}

double frmMain::dotsPerInch() const {
    const QScreen* s = screen();
    // 96 dots per inch when the frame has no screen.
    return s ? s->logicalDotsPerInch() : 96.0;
}

void frmMain::MDIForm_Load() {
    placeFrame();
    frmDocument* document = LoadNewDoc();
    const QString name = QString::fromLatin1(curve::kReportFileName);
    // On failure the new, empty document stays open; loadInto has already shown the message.
    if (loadInto(document, name)) {
        document->setCaption(name);
        document->setFilePath(QDir::current().absoluteFilePath(name));
        fillArea(document);
        showActivePath();
    }
}

void frmMain::placeFrame() {
    curve::Desktop& desktop = screens_.desktop();
    const QString section = QString::fromLatin1(report::kSettingsSection);
    // Each value is read as text, with the fallback's text as its default, and parsed with the
    // same fallback, so a missing or unreadable entry yields the default.
    auto stored = [&](const char* key, float fallback) {
        const QString text =
            desktop.setting(section, QString::fromLatin1(key), qs(report::singleText(fallback)));
        return report::readSingle(text.toStdString(), fallback);
    };
    const float left = stored(report::kLeftKey, report::kDefaultLeft);
    const float top = stored(report::kTopKey, report::kDefaultTop);
    const float width = stored(report::kWidthKey, report::kDefaultWidth);
    const float height = stored(report::kHeightKey, report::kDefaultHeight);
    const double dpi = dotsPerInch();
    // The stored twips become pixels at this screen's density; the width and height are at least 1
    // pixel.
    move(report::twipsToPixels(left, dpi), report::twipsToPixels(top, dpi));
    resize(std::max(1, report::twipsToPixels(width, dpi)),
           std::max(1, report::twipsToPixels(height, dpi)));
    // Never closed before: large enough for a report's widest line where the
    // screen has the room.
    if (desktop.setting(section, QString::fromLatin1(report::kWidthKey), QString()).isEmpty())
        sizeForReports();
    // A place stored on another, larger screen must not leave the frame out of reach.
    curve::keepOnScreen(this);
    show();
}

void frmMain::sizeForReports() {
    // The TypeWriter hint asks for a fixed-pitch substitute when the report's face is missing; the
    // size is given in half points, hence the halving.
    QFont face(QString::fromStdString(report::reportTextFormat().fontName));
    face.setStyleHint(QFont::TypeWriter);
    face.setPointSizeF(report::reportTextFormat().sizeHalfPoints / 2.0);
    const QFontMetrics metrics(face);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int text = metrics.horizontalAdvance(QString(kWidestReportLine, QLatin1Char('0')));
    // The text, the document's border and frame, the area's and the frame's own.
    const int wanted = text + 2 * report::twipsToPixels(100, dotsPerInch()) + 2 * scrollBar + 48;
    const QScreen* s = screen();
    const QRect room = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    // Width is capped at 16 pixels less than the screen's room; the height ends up between room −
    // 48 and room: a 500-pixel frame in 1000 pixels of room becomes 952, one of 980 stays 980, and
    // one of 1200 becomes 1000.
    const int width = std::min(wanted, room.width() - 16);
    const int height = std::max(std::min(this->height(), room.height()), room.height() - 48);
    resize(width, height);
    // Centred across the room by its outer frame width, which includes the window border, 8 pixels
    // below the top.
    move(room.left() + (room.width() - frameGeometry().width()) / 2, room.top() + 8);
}

// A report's document takes the whole area, so that its full width shows.
void frmMain::fillArea(frmDocument* document) {
    // addSubWindow made the subwindow the document's parent; a maximised one already fills the
    // area.
    if (auto* window = qobject_cast<QMdiSubWindow*>(document->parentWidget()))
        if (!window->isMaximized())
            window->setGeometry(QRect(QPoint(0, 0), ui->mdiArea->viewport()->size()));
}

// The status panel names the file of the active document in full, so that
// the user sees where a report is; "Status" when the document has no file.
void frmMain::showActivePath() {
    const frmDocument* document = ActiveForm();
    const QString path = document ? document->filePath() : QString();
    // A document with no file shows "Status"; one still being filled in shows "Loading" with its
    // path.
    if (path.isEmpty())
        statusPanel_->setText(QStringLiteral("Status"));
    else if (document->loading())
        statusPanel_->setText(QStringLiteral("Loading ") + path + QStringLiteral(" ..."));
    else
        statusPanel_->setText(path);
    statusPanel_->setToolTip(path);
}

frmDocument* frmMain::wholeActiveForm() const {
    frmDocument* document = ActiveForm();
    // Completed before returning, so saving, printing, copying and pasting all see the whole text.
    if (document)
        document->finishLoading();
    return document;
}

frmDocument* frmMain::LoadNewDoc() {
    // Incremented before use, so the first document gets number 1.
    ++g_documentCounter;
    auto* document = new frmDocument;
    document->setCaption(qs(report::documentCaption(g_documentCounter)));
    // Installed after the document's own filter; Qt calls the filters installed last first, so
    // this one sees Copy and Paste before the document's.
    document->rtfText->installEventFilter(this);
    // Replaces the "Loading ..." status once the fill-in is complete.
    connect(document, &frmDocument::loaded, this, &frmMain::showActivePath);
    document->setWindowIcon(windowIcon());
    QMdiSubWindow* window = ui->mdiArea->addSubWindow(document);
    window->setWindowIcon(windowIcon());
    const QSize area = ui->mdiArea->viewport()->size();
    // Three quarters of the area, and at least 240 × 180 pixels.
    window->resize(std::max(area.width() * 3 / 4, 240), std::max(area.height() * 3 / 4, 180));
    window->show();
    ui->mdiArea->setActiveSubWindow(window);
    return document;
}

frmDocument* frmMain::ActiveForm() const {
    QMdiSubWindow* window = ui->mdiArea->currentSubWindow();
    // nullptr when no subwindow is active, or when the active one holds something else.
    return window ? qobject_cast<frmDocument*>(window->widget()) : nullptr;
}

QList<frmDocument*> frmMain::documents() const {
    QList<frmDocument*> list;
    for (QMdiSubWindow* window : ui->mdiArea->subWindowList())
        if (auto* document = qobject_cast<frmDocument*>(window->widget()))
            list << document;
    return list;
}

bool frmMain::loadInto(frmDocument* document, const QString& path) {
    // Only curve::FileError is caught and reported; any other exception passes to the caller.
    try {
        document->LoadFile(path);
        return true;
    } catch (const curve::FileError& e) {
        screens_.desktop().message(this, qs(report::readFailedMessage(absolute(path), e.reason())));
    }
    return false;
}

bool frmMain::saveTo(frmDocument* document, const QString& path) {
    try {
        // Each save is fitted to the page set up at that moment.
        document->SaveFile(path, pageFormat(screens_.desktop().pageLayout()));
        return true;
    } catch (const curve::FileError& e) {
        screens_.desktop().message(this, qs(report::saveFailedMessage(absolute(path), e.reason())));
    }
    return false;
}

void frmMain::mnuFileOpen_Click() {
    // A document is made before the dialog when none is active, and it stays open if the dialog is
    // cancelled.
    if (!ActiveForm())
        LoadNewDoc();
    const QString name = screens_.desktop().openFileDialog(this, QStringLiteral("Open"));
    if (name.isEmpty())
        return;
    // Read again after the dialog, which could have changed the active window.
    frmDocument* document = ActiveForm();
    if (document && loadInto(document, name)) {
        document->setCaption(name);
        document->setFilePath(QFileInfo(name).absoluteFilePath());
        // A serial of 0 stops showReport from matching this document to its former report.
        document->setReportSerial(0);
        showActivePath();
    }
}

void frmMain::mnuFileSave_Click() {
    frmDocument* document = wholeActiveForm();
    if (!document)
        return;
    // A report's document is saved to its file, whatever its caption says.
    if (!document->filePath().isEmpty()) {
        saveTo(document, document->filePath());
        return;
    }
    // Only reached for a document that has no file path.
    if (report::needsFileName(document->caption().toStdString())) {
        // The caption stays "Document N", so the next Save asks again.
        const QString name = screens_.desktop().saveFileDialog(this, QStringLiteral("Save"));
        if (!name.isEmpty())
            saveTo(document, name);
        return;
    }
    // The caption is used as the path, so a relative caption is resolved against the working
    // directory.
    saveTo(document, document->caption());
}

void frmMain::mnuFileSaveAs_Click() {
    frmDocument* document = wholeActiveForm();
    if (!document)
        return;
    const QString name = screens_.desktop().saveFileDialog(this, QStringLiteral("Save As"));
    if (name.isEmpty())
        return;
    // A failed save leaves the document under its former name.
    if (saveTo(document, name)) {
        document->setCaption(name);
        document->setFilePath(QFileInfo(name).absoluteFilePath());
        document->setReportSerial(0);
        showActivePath();
    }
}

void frmMain::mnuFilePageSetup_Click() {
    screens_.desktop().pageSetupDialog(this);
}

void frmMain::mnuFilePrint_Click() {
    frmDocument* document = wholeActiveForm();
    if (!document)
        return;
    const QTextDocument* whole = document->rtfText->document();
    // A selection is copied into its own document, which gets the same default font, so text
    // without a size of its own prints at the size shown.
    const bool selected = document->SelLength() > 0;
    QTextDocument selection;
    if (selected) {
        selection.setDefaultFont(whole->defaultFont());
        curve::rtf::setDocument(selection, document->SelRTF());
    }
    const curve::PrintResult result = screens_.desktop().printRichText(
        this, selected ? selection : *whole, selected, QFileInfo(document->caption()).fileName(),
        document->unwrapped());
    // Other results than these two produce no message.
    if (result == curve::PrintResult::NoPrinter)
        screens_.desktop().message(this, qs(report::kNoPrinterMessage));
    else if (result == curve::PrintResult::Failed)
        screens_.desktop().message(
            this, qs(report::printFailedMessage(document->caption().toStdString())));
}

void frmMain::mnuFileExit_Click() {
    close();
}

// The selection as plain text (for any program), as RTF markup and as HTML.
void frmMain::mnuEditCopy_Click() {
    frmDocument* document = wholeActiveForm();
    if (!document)
        return;
    screens_.desktop().setClipboard(curve::rtf::toMimeData(document->SelRTF()));
}

void frmMain::mnuEditPaste_Click() {
    paste(curve::rtf::PasteAs::RichText);
}

void frmMain::paste(curve::rtf::PasteAs as) {
    frmDocument* document = wholeActiveForm();
    if (!document)
        return;
    // A missing clipboard or a failed paste leaves the caret where it was.
    const std::unique_ptr<QMimeData> data = screens_.desktop().clipboardData();
    if (!data)
        return;
    QTextCursor cursor = document->rtfText->textCursor();
    if (curve::rtf::pasteInto(cursor, *data, as))
        document->rtfText->setTextCursor(cursor);
}

// A choice between the clipboard's formatted text and its plain text.
void frmMain::mnuEditPasteSpecial_Click() {
    // The active document is completed before the clipboard is checked.
    if (!wholeActiveForm())
        return;
    const std::unique_ptr<QMimeData> data = screens_.desktop().clipboardData();
    if (!data || !curve::rtf::hasPastableContent(*data)) {
        screens_.desktop().message(this, QStringLiteral("The clipboard holds nothing to paste."));
        return;
    }
    const std::optional<int> choice = screens_.desktop().chooseItem(
        this, QStringLiteral("Paste Special"), QStringLiteral("Paste the clipboard's contents as:"),
        {QStringLiteral("Formatted text (RTF)"), QStringLiteral("Unformatted text")});
    if (choice)
        paste(*choice == 0 ? curve::rtf::PasteAs::RichText : curve::rtf::PasteAs::PlainText);
}

void frmMain::mnuWindowNewWindow_Click() {
    LoadNewDoc();
}

// Each document a step down and right of the one before, all of one usable
// size: the area less the steps, but at least two thirds of it.
void frmMain::mnuWindowCascade_Click() {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : ui->mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    if (windows.isEmpty())
        return;
    const QSize area = ui->mdiArea->viewport()->size();
    // One step is a title bar's height plus 6 pixels.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) + 6;
    const int n = static_cast<int>(windows.size());
    // For a 900 × 600 area, a 30-pixel step and 10 windows: width max(600, 630) = 630 and height
    // max(400, 330) = 400, so fit = min(270 / 30, 200 / 30) + 1 = 7; windows 8 to 10 start again
    // at the top.
    const int width = std::max(area.width() * 2 / 3, area.width() - step * (n - 1));
    const int height = std::max(area.height() * 2 / 3, area.height() - step * (n - 1));
    // Steps that would push a window out of the area start again at the top.
    const int fit =
        std::max(1, std::min((area.width() - width) / step, (area.height() - height) / step) + 1);
    for (int i = 0; i < n; ++i) {
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        const int at = (i % fit) * step;
        // No window is made smaller than 160 × 120 pixels.
        windows[i]->setGeometry(at, at, std::max(width, 160), std::max(height, 120));
        windows[i]->raise();
    }
    // The last window was raised last and now takes the focus.
    ui->mdiArea->setActiveSubWindow(windows.last());
}

void frmMain::mnuWindowTileHorizontal_Click() {
    // Horizontal tiles are stacked along the vertical axis, hence the crossed names.
    tile(Qt::Vertical);
}

void frmMain::mnuWindowTileVertical_Click() {
    tile(Qt::Horizontal);
}

// Horizontal tiles lie one above the other, vertical tiles side by side;
// minimised documents keep their icons.
void frmMain::tile(Qt::Orientation stacking) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : ui->mdiArea->subWindowList())
        if (window->isVisible() && !window->isMinimized())
            windows << window;
    if (windows.isEmpty())
        return;
    // The whole area: once tiled, no scroll bar takes its room.
    const QRect area(QPoint(0, 0), ui->mdiArea->contentsRect().size());
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QRect tile;
        if (stacking == Qt::Vertical) {
            // Each edge is computed from the whole height, so the tiles meet without gaps: 100
            // pixels for 3 windows give 0–33, 33–66 and 66–100.
            const int from = area.height() * i / n, to = area.height() * (i + 1) / n;
            tile = QRect(0, from, area.width(), to - from);
        } else {
            const int from = area.width() * i / n, to = area.width() * (i + 1) / n;
            tile = QRect(from, 0, to - from, area.height());
        }
        if (windows[i]->isMaximized())
            windows[i]->showNormal();
        windows[i]->setGeometry(tile);
    }
}

// The icons of minimised documents in rows from the bottom left.
void frmMain::mnuWindowArrangeIcons_Click() {
    // bottom() + 1 is the viewport's height, so the first row sits on the bottom edge.
    const QRect area = ui->mdiArea->viewport()->rect();
    int x = 0;
    int bottom = area.bottom() + 1;
    for (QMdiSubWindow* window : ui->mdiArea->subWindowList()) {
        if (!window->isMinimized())
            continue;
        const QSize icon = window->size();
        // A row wraps when the next icon would pass the right edge, except for the first icon in a
        // row; the new row moves up by this icon's height.
        if (x > 0 && x + icon.width() > area.width()) {
            x = 0;
            bottom -= icon.height();
        }
        window->move(x, bottom - icon.height());
        x += icon.width();
    }
}

void frmMain::fillWindowList() {
    // The separator and the window entries of the previous opening are tracked together, so all of
    // them are removed.
    for (QAction* action : windowList_) {
        ui->mnuWindow->removeAction(action);
        action->deleteLater();
    }
    windowList_.clear();
    const QList<QMdiSubWindow*> windows = ui->mdiArea->subWindowList();
    if (windows.isEmpty())
        return;
    windowList_ << ui->mnuWindow->addSeparator();
    QMdiSubWindow* current = ui->mdiArea->currentSubWindow();
    for (QMdiSubWindow* window : windows) {
        auto* document = qobject_cast<frmDocument*>(window->widget());
        QString text = document ? document->caption() : window->windowTitle();
        // A literal "&" is doubled so that it is not taken as a shortcut marker.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = ui->mnuWindow->addAction(text);
        action->setCheckable(true);
        action->setChecked(window == current);
        // The guarded pointer turns into null if the window closes while its menu entry still
        // exists, so the entry then does nothing.
        QPointer<QMdiSubWindow> target = window;
        connect(action, &QAction::triggered, this, [this, target] {
            if (target)
                ui->mdiArea->setActiveSubWindow(target);
        });
        windowList_ << action;
    }
}

void frmMain::showClock() {
    const QLocale locale;
    // The default locale's short forms.
    datePanel_->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    timePanel_->setText(locale.toString(QTime::currentTime(), QLocale::ShortFormat));
}

// Copy and Paste keys in a document do the menu's Copy and Paste, which carry
// the formatting as rich-text markup, instead of the control's own.
bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Copy and Paste key presses are consumed, so the control does not also run its own copy or
    // paste.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy)) {
            mnuEditCopy_Click();
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            mnuEditPaste_Click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A minimised frame stores nothing, so the place read back is the last one stored from a shown
    // frame.
    if (!isMinimized()) {
        curve::Desktop& desktop = screens_.desktop();
        const QString section = QString::fromLatin1(report::kSettingsSection);
        const double dpi = dotsPerInch();
        auto store = [&](const char* key, int pixels) {
            desktop.setSetting(section, QString::fromLatin1(key),
                               qs(report::singleText(report::pixelsToTwips(pixels, dpi))));
        };
        store(report::kLeftKey, pos().x());
        store(report::kTopKey, pos().y());
        store(report::kWidthKey, width());
        store(report::kHeightKey, height());
    }
    // Closing is never refused.
    event->accept();
}
