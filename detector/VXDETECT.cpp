/*
 * Builds and runs the detector's Qt dialog and warning box on Linux. QtDialogBackend creates one
 * QApplication lazily, only when a window is needed, and uses displayUsable to tell whether a
 * screen is reachable at all. When a dialog script is configured, each window is answered by a
 * zero-delay timer that fires inside exec, and what was shown is appended to the record file.
 * VXDETECT fills field 1000 from the template and setup, and both OK and the close command end it
 * by taking the check-box state.
 */
#include "detector/VXDETECT.h"

#include "detector/detector.h"
#include "detector/dialog_script.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The program's own icon, drawn rather than shipped: a screen with a tick.
QIcon programIcon() {
    // Two sizes are drawn with every length scaled by size, so both images share one shape; at 16
    // pixels the frame pen is 1 pixel wide.
    QIcon icon;
    for (int size : {16, 32}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x20, 0x20, 0x60), size / 16.0));
        painter.setBrush(QColor(0x30, 0x70, 0xC0));
        painter.drawRect(QRectF(size * 0.08, size * 0.12, size * 0.84, size * 0.62));
        painter.drawRect(QRectF(size * 0.38, size * 0.78, size * 0.24, size * 0.1));
        painter.setPen(QPen(Qt::white, size / 10.0));
        painter.drawLine(QPointF(size * 0.3, size * 0.45), QPointF(size * 0.45, size * 0.6));
        painter.drawLine(QPointF(size * 0.45, size * 0.6), QPointF(size * 0.72, size * 0.28));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Tries the local X socket: for DISPLAY=unix:1.0 the prefix is cut to :1.0, the number 1 is taken
// and /tmp/.X11-unix/X1 is connected to.
bool localX11ServerAnswers(std::string_view display) {
    if (display.substr(0, 5) == "unix:") {
        // Removing only four characters keeps the colon, so the check below treats the display as
        // local.
        display.remove_prefix(4);
    }
    if (display.empty() || display.front() != ':') {
        return true; // a remote server: only the toolkit can find out
    }
    // The length is the dot's index minus one because the substring starts after the colon: for
    // :12.0 the number is "12".
    std::string_view number =
        display.substr(1, display.find('.') == std::string_view::npos ? std::string_view::npos
                                                                      : display.find('.') - 1);
    // A bare colon or a non-numeric display such as :abc has no socket to try and counts as
    // unusable.
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) {
        return false;
    }
    std::string path = "/tmp/.X11-unix/X" + std::string(number);
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    // Only a successful connect counts; the socket is closed at once since nothing is sent.
    bool answers = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
}

} // namespace

VXDETECT::VXDETECT(const vx::DialogTemplate& dialog, const vx::DialogSetup& setup) {
    setObjectName("VXDETECT");
    setWindowTitle(QString::fromStdString(dialog.caption));
    setWindowIcon(programIcon());
    setModal(true);

    txt1000 = new QPlainTextEdit(this);
    txt1000->setObjectName("txt1000");
    txt1000->setReadOnly(true);
    chk1001 = new QCheckBox(QString::fromStdString(dialog.checkboxText), this);
    chk1001->setObjectName("chk1001");
    cmd1 = new QPushButton(QString::fromStdString(dialog.okText), this);
    cmd1->setObjectName("cmd1");
    cmd1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chk1001);
    buttons->addStretch(1);
    buttons->addWidget(cmd1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txt1000, 1);
    layout->addLayout(buttons);

    connect(cmd1, &QPushButton::clicked, this, &VXDETECT::cmd1_Click);

    chk1001->setChecked(setup.checked);
    // The raw text is kept for fieldText, while the editor gets the normalised line breaks.
    fieldText_ = vx::dialogFieldText(dialog.text, setup);
    txt1000->setPlainText(vx::displayText(fieldText_));
    txt1000->moveCursor(QTextCursor::End);
    txt1000->ensureCursorVisible();

    // The size is fixed before centring so that width() and height() passed to centredPosition are
    // the template's.
    setFixedSize(dialog.width, dialog.height);
    vx::Point at = vx::centredPosition(setup.screenWidth, setup.screenHeight, width(), height());
    move(at.left, at.top);
}

void VXDETECT::cmd1_Click() {
    takeStateAndEnd();
}

// Closing the window lands here, so it ends the dialog exactly as OK does.
void VXDETECT::reject() {
    takeStateAndEnd();
}

void VXDETECT::takeStateAndEnd() {
    dontShowWarning_ = chk1001->isChecked() ? 1 : 0;
    // Every end reports Accepted; the outcome lies only in dontShowWarning, 1 when the box is
    // ticked.
    done(QDialog::Accepted);
}

namespace vx {

// Example: "a\r\r\nb\r\nc\rd" becomes "a\nb\ncd"; the three-byte form is tested first so it yields
// one break rather than a break after a dropped CR.
QString displayText(const std::string& fieldText) {
    std::string shown;
    shown.reserve(fieldText.size());
    for (std::size_t i = 0; i < fieldText.size(); ++i) {
        std::string_view rest(fieldText.data() + i, fieldText.size() - i);
        if (rest.substr(0, 3) == "\r\r\n") {
            shown += '\n';
            i += 2;
        } else if (rest.substr(0, 2) == "\r\n") {
            shown += '\n';
            ++i;
        } else if (rest.front() != '\r') {
            shown += rest.front();
        }
    }
    return QString::fromStdString(shown);
}

// A non-empty QT_QPA_PLATFORM decides alone, offscreen or minimal (with anything after the name)
// meaning no screen; otherwise any Wayland name is accepted unchecked and an X display must answer
// on its socket.
bool displayUsable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && *platform != '\0') {
        std::string_view name(platform);
        return name.substr(0, 9) != "offscreen" && name.substr(0, 7) != "minimal";
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0') {
        return true;
    }
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0' && localX11ServerAnswers(display);
}

// argc is held by reference because QApplication keeps using it, so the caller's argc must outlive
// the backend.
QtDialogBackend::QtDialogBackend(const LinuxConfig& config, Warn warn, int& argc, char** argv)
    : config_(config), warn_(std::move(warn)), argc_(argc), argv_(argv) {}

QtDialogBackend::~QtDialogBackend() = default;

bool QtDialogBackend::ensureApplication() {
    if (application_) {
        return true;
    }
    // The variable is set before the application is built, since Qt reads it at construction.
    if (scripted() && !displayUsable()) {
        // A scripted dialog needs no screen; without one it is drawn off screen.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    application_ = std::make_unique<QApplication>(argc_, argv_);
    return true;
}

bool QtDialogBackend::available() {
    if (scripted() || displayUsable()) {
        return true;
    }
    warn_("no dialog can be shown: there is no display (set DISPLAY, or VXDETECT_DIALOG_SCRIPT "
          "to answer the dialog from a script)");
    return false;
}

DialogOutcome QtDialogBackend::run(const DialogTemplate& dialog, const DialogSetup& setup) {
    DialogScript script;
    // A malformed script is warned about and the default outcome is returned before any window
    // exists.
    if (scripted()) {
        try {
            script = loadDialogScript(config_.dialogScript);
        } catch (const ScriptFormatError& e) {
            warn_(e.what());
            return {};
        }
    }
    ensureApplication();
    VXDETECT window(dialog, setup);
    ShownDialog shown;
    shown.caption = window.windowTitle().toStdString();
    shown.checkboxText = window.chk1001->text().toStdString();
    shown.checked = window.chk1001->isChecked();
    shown.text = window.fieldText();
    if (scripted()) {
        // The timer fires once exec has shown the window, so the recorded position and size are
        // those on screen; capturing by reference holds because exec blocks until the window ends.
        QTimer::singleShot(0, &window, [&] {
            shown.left = window.pos().x();
            shown.top = window.pos().y();
            shown.width = window.width();
            shown.height = window.height();
            if (script.check) {
                window.chk1001->setChecked(*script.check);
            }
            if (script.close) {
                window.close();
            } else {
                window.cmd1->click();
            }
        });
    }
    window.exec();
    // A failed append is only warned about; the dialog's outcome is still returned.
    if (scripted() && !config_.dialogRecord.empty()) {
        shown.button = script.close ? "close" : "ok";
        shown.result = window.dontShowWarning();
        try {
            appendDialogRecord(config_.dialogRecord, shown);
        } catch (const std::exception& e) {
            warn_(e.what());
        }
    }
    return {true, window.dontShowWarning()};
}

// Without a script or a screen the warning goes to warn_ as "title: text" instead of a box.
void QtDialogBackend::warningBox(const std::string& text, const std::string& title) {
    if (!scripted() && !displayUsable()) {
        warn_(title + ": " + text);
        return;
    }
    ensureApplication();
    QMessageBox box(QMessageBox::Warning, QString::fromStdString(title),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setWindowIcon(programIcon());
    if (scripted()) {
        QTimer::singleShot(0, &box, [&] { box.accept(); });
    }
    box.exec();
    if (scripted() && !config_.dialogRecord.empty()) {
        try {
            appendMessageBoxRecord(config_.dialogRecord, title, text);
        } catch (const std::exception& e) {
            warn_(e.what());
        }
    }
}

} // namespace vx
