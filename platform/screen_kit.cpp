/*
 * Shared helpers for the screens: palette setters, a per-screen filter that runs each line edit's
 * check once the focus has left it and can stop the button click that moved the focus, combo boxes
 * whose handler runs only on a real pick, result boxes that move over-wide text into their
 * tooltip, greying of results whose inputs changed, report writing and window placement.
 * FocusChecks, PickOnlyList and StaleResults are QObjects parented to their screen or combo box;
 * they install themselves as event filters on the widgets they are given and keep their state in
 * members between events. FocusChecks defers a check with a zero-time timer so it runs after the
 * focus has settled. It also records the failure count at a button's mouse press, so the click
 * that follows can tell whether that focus change's check failed. Placement measures a window's
 * content against the screen's available area less an expected frame, then wraps the content in a
 * scroll area or moves the frame inside that area.
 */
#include "platform/screen_kit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "common/errors.h"
#include "common/report_file.h"
#include "platform/navigation.h"
#include "platform/plot_view.h"
#include "platform/screen_registry.h"

namespace curve {

// ---- Colours -------------------------------------------------------------

void setRole(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    // The palette is copied and set back whole, so every other role the widget had is kept.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour); // what option buttons and check boxes fill with
    widget->setPalette(palette);
    // Without this, widgets that do not fill their background, such as labels, would ignore the
    // Window colour.
    widget->setAutoFillBackground(true);
}

void setBackground(std::initializer_list<QWidget*> widgets, const QColor& colour) {
    for (QWidget* widget : widgets)
        setBackground(widget, colour);
}

void setBoxColour(QLineEdit* box, const QColor& colour) {
    setRole(box, QPalette::Base, colour);
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    // ButtonText colours the captions of check boxes and option buttons; WindowText colours
    // labels.
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

// ---- LostFocus checks ----------------------------------------------------

FocusChecks::FocusChecks(QWidget* screen) : QObject(screen), screen_(screen) {}

void FocusChecks::add(QLineEdit* box, BoxCheck check) {
    // A box added twice keeps only its first check in effect, because entryOf returns the first
    // match.
    entries_.push_back({box, std::move(check)});
    box->installEventFilter(this);
}

const FocusChecks::Entry* FocusChecks::entryOf(const QObject* box) const {
    for (const Entry& entry : entries_)
        if (entry.box == box)
            return &entry;
    return nullptr;
}

bool FocusChecks::runCheck(const Entry& entry) {
    const BoxCheck check = entry.check; // the check may change the list
    // While this is set, FocusOut events caused by the check itself, such as its message or the
    // focus it puts back, are not queued as a new LostFocus.
    running_ = true;
    const bool passed = check();
    running_ = false;
    // onClick compares this count with failuresAtPress_ to learn whether a check failed since the
    // mouse press.
    if (!passed)
        ++failures_;
    return passed;
}

bool FocusChecks::runPending() {
    // True lets callers go on: either nothing waits, or this call came from inside a running
    // check.
    if (running_ || !pending_)
        return true;
    QPointer<QLineEdit> box = pending_;
    // Cleared before the check runs, so the zero-time timer and a click cannot both run the same
    // check.
    pending_ = nullptr;
    const Entry* entry = entryOf(box);
    return entry ? runCheck(*entry) : true;
}

void FocusChecks::onClick(QAbstractButton* button, std::function<void()> handler) {
    button->installEventFilter(this);
    connect(button, &QAbstractButton::clicked, this, [this, button, handler = std::move(handler)] {
        // The press was recorded by eventFilter. For example, failures_ is 3 at the press and the
        // timer's check fails (4), so the click sees 4 ≠ 3 and skips the handler.
        const bool pressedHere = pressed_ == button;
        pressed_ = nullptr;
        if (!runPending())
            return;
        // The check of this press's focus change may already have run (and
        // shown its message) between the press and the release.
        if (pressedHere && failures_ != failuresAtPress_)
            return;
        handler();
    });
}

void FocusChecks::setDefaultButton(QPushButton* button) {
    defaultButton_ = button;
    // Only the line edits that exist now are covered, whether or not they have a check; boxes
    // created later get no Enter handling.
    for (QLineEdit* box : screen_->findChildren<QLineEdit*>())
        box->installEventFilter(this);
}

bool FocusChecks::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break; // a message or another window came up: no LostFocus
        // Only the first focus loss is queued until it runs, and boxes without a check are
        // ignored.
        if (running_ || pending_ || !entryOf(watched))
            break;
        pending_ = static_cast<QLineEdit*>(watched);
        // A zero-time timer fires after the focus change has been delivered, that is, once the
        // focus has settled on the new widget.
        QTimer::singleShot(0, this, [this] { runPending(); });
        break;
    }
    case QEvent::MouseButtonPress:
        if (qobject_cast<QAbstractButton*>(watched)) {
            pressed_ = static_cast<QAbstractButton*>(watched);
            // The count at the press lets the click tell a failure from this press's focus change
            // apart from earlier ones.
            failuresAtPress_ = failures_;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (qobject_cast<QAbstractButton*>(watched))
            // After the click that this release may give.
            QTimer::singleShot(0, this, [this] { pressed_ = nullptr; });
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            break;
        auto* box = qobject_cast<QLineEdit*>(watched);
        // Read-only and disabled boxes, and a combo box's own line edit, keep the normal Enter
        // behaviour.
        if (!defaultButton_ || !box || box->isReadOnly() || !box->isEnabled() ||
            qobject_cast<QComboBox*>(box->parentWidget()))
            break;
        // Every path from here returns true, so the box itself never receives this Enter, even
        // when nothing is clicked.
        if (!runPending())
            return true;
        // The box's own check runs here even though the focus never left it.
        if (const Entry* entry = entryOf(box); entry && !runCheck(*entry))
            return true;
        if (defaultButton_->isEnabled() && defaultButton_->isVisible())
            defaultButton_->click();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// ---- Lists where only a pick counts --------------------------------------

PickOnlyList::PickOnlyList(QComboBox* combo, std::function<void(int index)> onPick)
    : QObject(combo), combo_(combo) {
    // Without NoInsert, typed text followed by Enter would be added as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* edit = combo->lineEdit()) {
        // textEdited comes only from the user's typing, never from setText, so filling the box
        // from code does not count as typing.
        connect(edit, &QLineEdit::textEdited, this, [this] { typed_ = true; });
        edit->installEventFilter(this);
    }
    // The view's parent is the popup container, whose Show marks the list as opened.
    combo->view()->parentWidget()->installEventFilter(this);
    combo->installEventFilter(this);
    // The combo box also reports typed text that matches an item when the user
    // presses Enter or leaves it; typing alone is no pick.
    connect(combo, &QComboBox::activated, this, [this, onPick = std::move(onPick)](int index) {
        // typed_ stays set after typing until the list is opened or stepped through, so Enter or
        // leaving the box after typing runs nothing.
        if (!typed_)
            onPick(index);
    });
}

void PickOnlyList::refilled() {
    // Without this, typing before a refill would block the first pick from the new items.
    typed_ = false;
}

namespace {

// The keys and the wheel that move a drop-down list to another item.
bool isListStep(const QEvent* event) {
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

bool PickOnlyList::eventFilter(QObject* watched, QEvent* event) {
    // The event type first: the events of the combo box's own destruction
    // come here too, when the half-destroyed box must not be asked anything.
    if (event->type() == QEvent::Show && watched == combo_->view()->parentWidget())
        typed_ = false; // the list is open: what comes next is a pick
    if (isListStep(event) && (watched == combo_ || watched == combo_->lineEdit()))
        typed_ = false; // stepping through the list with keys or wheel picks
    return QObject::eventFilter(watched, event);
}

// ---- Result boxes --------------------------------------------------------

namespace {

// Holds the tooltip the box had before results, so setResult can restore it once a text fits
// again.
const char* const kOwnToolTip = "curveOwnToolTip";

// The width a line edit needs to show `text` whole.
int widthFor(const QLineEdit* box, const QString& text) {
    const QMargins margins = box->textMargins();
    const int frame =
        box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box) : 0;
    // QLineEdit keeps 2 pixels of its own each side of the text.
    return box->fontMetrics().horizontalAdvance(text) + margins.left() + margins.right() +
           2 * frame + 2 * 2 + 2;
}

} // namespace

void makeResultBox(QLineEdit* box, const QString& widest) {
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus); // selectable, but no tab stop
    // Saved here because setResult later replaces the tooltip with any over-wide text.
    box->setProperty(kOwnToolTip, box->toolTip());
    const int needed = widthFor(box, widest);
    // The box only grows here; a box that is already wider keeps its width.
    if (box->minimumWidth() < needed)
        box->setMinimumWidth(needed);
    if (box->width() < needed)
        box->resize(needed, box->height());
}

void setResult(QLineEdit* box, const QString& text) {
    box->setText(text);
    // The cursor goes to the start so a long text shows its beginning rather than its end.
    box->setCursorPosition(0);
    const QVariant own = box->property(kOwnToolTip);
    // A box never passed to makeResultBox has no saved tooltip, so ownTip is empty.
    const QString ownTip = own.isValid() ? own.toString() : QString();
    if (widthFor(box, text) > box->width())
        box->setToolTip(text);
    else if (own.isValid() || box->toolTip() == text)
        box->setToolTip(ownTip);
}

// ---- Messages ------------------------------------------------------------

void tellCalculationError(ScreenRegistry& screens, QWidget* caller, const CalculationError& error,
                          const QString& text) {
    const QString shown =
        text.isEmpty() ? QString::fromLatin1(kNotPossibleMessage.data(), kNotPossibleMessage.size())
                       : text;
    screens.desktop().message(caller, shown, {}, QString::fromStdString(error.what()));
}

// ---- Results that belong to their inputs ---------------------------------

namespace {

// The mark lives on the widget itself, so isMarkedStale works without the StaleResults object.
const char* const kStaleProperty = "curveStale";
const QColor kStaleText(0x80, 0x80, 0x80);

} // namespace

bool isMarkedStale(const QWidget* widget) {
    // A widget that was never marked has no property, and the invalid value reads as false.
    return widget && widget->property(kStaleProperty).toBool();
}

StaleResults::StaleResults(QWidget* screen) : QObject(screen) {}

void StaleResults::watch(std::initializer_list<QWidget*> inputs) {
    for (QWidget* input : inputs) {
        // Each kind of input connects its change signal; any other widget type is ignored.
        if (auto* combo = qobject_cast<QComboBox*>(input))
            connect(combo, &QComboBox::currentTextChanged, this, &StaleResults::markStale);
        else if (auto* edit = qobject_cast<QLineEdit*>(input))
            connect(edit, &QLineEdit::textChanged, this, &StaleResults::markStale);
        else if (auto* button = qobject_cast<QAbstractButton*>(input))
            connect(button, &QAbstractButton::toggled, this, &StaleResults::markStale);
    }
}

void StaleResults::addResults(std::initializer_list<QWidget*> results) {
    for (QWidget* result : results) {
        // QPointer lets calculated() and markStale() skip results that have since been deleted.
        results_.emplace_back(result);
        result->installEventFilter(this);
        // A scroll area's tooltip events go to its viewport, so the viewport is filtered too.
        if (auto* area = qobject_cast<QAbstractScrollArea*>(result))
            area->viewport()->installEventFilter(this);
    }
}

void StaleResults::calculated() {
    // From now on, input changes mark the results stale.
    calculatedOnce_ = true;
    stale_ = false;
    for (const QPointer<QWidget>& result : results_)
        if (result)
            mark(result, false);
}

void StaleResults::markStale() {
    // Guarding on stale_ means a run of changes does the marking only once.
    if (stale_ || !calculatedOnce_)
        return;
    stale_ = true;
    for (const QPointer<QWidget>& result : results_)
        if (result)
            mark(result, true);
}

void StaleResults::mark(QWidget* result, bool stale) {
    // Skipping a repeated mark keeps the grey palette from being saved as the widget's own.
    if (isMarkedStale(result) == stale)
        return;
    result->setProperty(kStaleProperty, stale);
    // A plot view gets no palette change and no saved palette; setStale is its only change.
    if (auto* plot = dynamic_cast<PlotView*>(result)) {
        plot->setStale(stale);
        return;
    }
    if (stale) {
        // Saved before greying, so un-marking restores the exact colours, including any set with
        // setTextColour.
        ownPalettes_.insert(result, result->palette());
        QPalette palette = result->palette();
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText})
            palette.setColor(role, kStaleText);
        result->setPalette(palette);
    } else if (ownPalettes_.contains(result)) {
        result->setPalette(ownPalettes_.take(result));
    }
}

bool StaleResults::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && stale_) {
        // A list's tooltips come to its viewport.
        QWidget* widget = qobject_cast<QWidget*>(watched);
        // An unmarked viewport whose parent is marked shows the tooltip for its parent.
        if (QWidget* owner = widget ? widget->parentWidget() : nullptr;
            owner && !isMarkedStale(widget) && isMarkedStale(owner))
            widget = owner;
        if (isMarkedStale(widget)) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               QString::fromLatin1(kStaleToolTip), widget);
            // Returning true keeps the widget's own tooltip from showing over the stale one.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Reports -------------------------------------------------------------

std::optional<WrittenReport> writeReport(ScreenRegistry& screens, QWidget* caller,
                                         std::string_view bytes, const QString& writer) {
    // One count for the whole process, raised only when a write succeeds, so the first report is
    // numbered 1.
    static quint64 written = 0;
    const QString path = QDir::current().absoluteFilePath(QString::fromLatin1(kReportFileName));
    try {
        // encodeName turns the path into the file system's local 8-bit encoding.
        writeFileAtomically(QFile::encodeName(path).toStdString(), bytes);
    } catch (const FileError& error) {
        screens.desktop().message(caller, QString::fromStdString(reportNotWrittenMessage(error)));
        // Only FileError is handled here; any other exception reaches the caller.
        return std::nullopt;
    }
    return WrittenReport{path, writer, QDateTime::currentDateTime(),
                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), ++written};
}

// ---- Notice and pauses ---------------------------------------------------

void DELAY(ScreenRegistry& screens) {
    // The pause comes first and the notice is hidden after it, in that order.
    screens.desktop().pause(std::chrono::seconds(2));
    navigation(screens).hideNotice();
}

// ---- Placement -----------------------------------------------------------

namespace {

// Room a window manager's frame takes around a window not yet shown.
QMargins expectedFrame(const QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    // Once a shown window has its frame, the real frame widths are measured.
    if (window->isVisible() && window->frameGeometry() != window->geometry()) {
        const QRect frame = window->frameGeometry();
        const QRect client = window->geometry();
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    // Otherwise a fixed estimate is used, larger on the top edge than on the others.
    return {6, 32, 6, 6};
}

QScreen* screenOf(const QWidget* widget) {
    if (widget)
        if (QScreen* screen = widget->window()->screen())
            return screen;
    return QGuiApplication::primaryScreen();
}

QRect availableArea(const QWidget* widget) {
    const QScreen* screen = screenOf(widget);
    // With no screen at all, a fixed 1024×768 area is assumed.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The smallest size the window's content can take.
QSize contentSize(const QWidget* window) {
    if (const QLayout* layout = window->layout())
        return layout->minimumSize().expandedTo(window->minimumSize());
    const QRect children = window->childrenRect();
    // Without a layout, the window's size is grown to cover its children. For a child rectangle at
    // (10,10) sized 300×200, right() is 309, which gives a width of 310.
    return window->size().expandedTo(QSize(children.right() + 1, children.bottom() + 1));
}

// Moves the window so that its frame lies within `area`, as near as it can to
// having its frame centred on `centre`.
void moveInto(QWidget* window, const QRect& area, const QPoint& centre) {
    const QMargins frame = expectedFrame(window);
    QSize size = window->size();
    const QSize room = area.size().shrunkBy(frame);
    if (size.width() > room.width() || size.height() > room.height()) {
        // The window is never shrunk below its minimum size, so it can still be larger than the
        // room; the clamps below handle that case.
        size = size.boundedTo(room).expandedTo(window->minimumSize());
        window->resize(size);
    }
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(centre);
    // Right and bottom are clamped before left and top, so a frame larger than the area keeps its
    // top-left corner on screen. With an area 800 wide and a frame 900 wide, moveRight puts left
    // at -100, then moveLeft puts it back at 0.
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    // A top-level window's position is that of its frame.
    window->move(outer.topLeft());
}

} // namespace

void fitToScreen(QWidget* window) {
    const QSize content = contentSize(window);
    const QRect area = availableArea(window);
    const QSize room = area.size().shrunkBy(expectedFrame(window));
    if (content.width() <= room.width() && content.height() <= room.height())
        return;

    auto* inner = new QWidget;
    inner->setObjectName(window->objectName() + QStringLiteral("_content"));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(window->objectName() + QStringLiteral("_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    if (QLayout* layout = window->layout()) {
        inner->setLayout(layout); // takes the layout and its widgets off the window
        // A resizable widget lets the moved layout stretch with the scroll area.
        scroll->setWidgetResizable(true);
    } else {
        // A form of fixed geometry: its controls move as they are.
        for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Child windows such as dialogs stay with the window.
            if (control->isWindow())
                continue;
            const bool hidden = control->isHidden();
            const QRect geometry = control->geometry();
            control->setParent(inner);
            control->setGeometry(geometry);
            // Visibility is restored because setParent hides a widget.
            control->setVisible(!hidden);
        }
        // A fixed size lets the scroll area scroll over the whole form.
        inner->setFixedSize(content);
    }
    scroll->setWidget(inner);
    // The window has no layout at this point, so this new one holds only the scroll area.
    auto* frame = new QVBoxLayout(window);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(scroll);
    // The minimum is 200×150, or the content's size where that is smaller.
    window->setMinimumSize(QSize(200, 150).boundedTo(content));
    // The window can never grow larger than its content.
    window->setMaximumSize(content);
    window->resize(content.boundedTo(room));
}

void placeOnScreen(QWidget* window, const QWidget* near) {
    const QRect area = availableArea(near ? near : nullptr);
    // The window is centred on the frame of `near`'s window; without `near`, on the centre of the
    // primary screen's area.
    const QPoint centre = near ? near->window()->frameGeometry().center() : area.center();
    moveInto(window, area, centre);
}

void keepOnScreenOnceFramed(QWidget* window) {
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return;
    // The window manager frames a new window a little later, and some managers
    // take the place asked for as the client's rather than the frame's: the
    // title bar may then lie above the screen.  Checked again once the frame
    // is known, for a while and no longer.
    auto* timer = new QTimer(window);
    // 40 tries every 50 ms gives up after about 2 seconds. The shared_ptr lets each copy of the
    // lambda count down the same number.
    auto tries = std::make_shared<int>(40);
    // The window is the connection's context, and it also owns the timer, so neither outlives it.
    QObject::connect(timer, &QTimer::timeout, window, [window, timer, tries] {
        if (window->isVisible() && window->frameGeometry() != window->geometry()) {
            keepOnScreen(window);
            timer->deleteLater();
        } else if (--*tries <= 0) {
            timer->deleteLater();
        }
    });
    timer->start(50);
}

void keepOnScreen(QWidget* window) {
    const QRect area = availableArea(window);
    // pos() is the frame's top-left for a top-level window. Centring on the frame's own centre
    // makes moveInto leave a window that already fits where it is, and otherwise move it the least
    // distance.
    QRect outer(window->pos(), window->size().grownBy(expectedFrame(window)));
    moveInto(window, area, outer.center());
}

} // namespace curve
