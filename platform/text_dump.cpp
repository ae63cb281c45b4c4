#include "platform/text_dump.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

// What starts a dump on Windows is in text_dump_windows.cpp.
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/screen_kit.h"

namespace curve {

namespace {

QString escaped(QString text) {
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return text;
}

// The text a control shows, or nothing for a control that shows none.
std::optional<QString> shownText(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        if (qobject_cast<const QComboBox*>(w->parentWidget()))
            return std::nullopt; // the combo box says it
        // A password box is written as the screen shows it (one mask
        // character a character, nothing for a box that echoes nothing),
        // never its text: this file is readable by whoever can read the folder.
        switch (edit->echoMode()) {
        case QLineEdit::Normal:
            return edit->text();
        case QLineEdit::NoEcho:
            return QString();
        case QLineEdit::Password:
        case QLineEdit::PasswordEchoOnEdit:
            break;
        }
        return QString(edit->text().size(), QLatin1Char('*'));
    }
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text() +
               (button->isCheckable() && button->isChecked() ? QStringLiteral(" [x]") : QString());
    if (const auto* box = qobject_cast<const QGroupBox*>(w))
        return box->title();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    if (const auto* list = qobject_cast<const QListWidget*>(w)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(QLatin1Char('\n'));
    }
    if (const auto* tree = qobject_cast<const QTreeWidget*>(w)) {
        // One line per row, its columns separated by tabs.
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = tree->topLevelItem(i);
            QStringList cells;
            for (int column = 0; column < tree->columnCount(); ++column)
                cells << item->text(column);
            rows << cells.join(QLatin1Char('\t'));
        }
        return rows.join(QLatin1Char('\n'));
    }
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return text->toPlainText();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->toPlainText();
    return std::nullopt;
}

#ifndef _WIN32
int signalPipe[2] = {-1, -1};

void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}
#endif

} // namespace

QString widgetTextDump() {
    QString dump;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        // The native window id lets a driving script find the window the
        // window manager knows; a control's place (in the window's own
        // coordinates) lets it click the control by name.
        dump += QStringLiteral("window\t") + escaped(window->objectName()) + QLatin1Char('\t') +
                escaped(window->windowTitle()) + QLatin1Char('\t') +
                QString::number(window->internalWinId()) + QLatin1Char('\n');
        for (QWidget* control : window->findChildren<QWidget*>()) {
            // A message box or dialog owned by this window is a window of
            // its own: its controls are listed under it, not here.
            if (!control->isVisible() || control->window() != window)
                continue;
            if (auto text = shownText(control)) {
                // A result that no longer belongs to the inputs on screen.
                if (isMarkedStale(control))
                    *text += QStringLiteral(" [stale]");
                const QPoint at = control->mapTo(window, QPoint(0, 0));
                dump += escaped(control->objectName()) + QLatin1Char('\t') +
                        QString::fromLatin1(control->metaObject()->className()) +
                        QLatin1Char('\t') + escaped(*text) + QLatin1Char('\t') +
                        QStringLiteral("%1,%2,%3,%4")
                            .arg(at.x())
                            .arg(at.y())
                            .arg(control->width())
                            .arg(control->height()) +
                        QLatin1Char('\n');
            }
        }
    }
    return dump;
}

#ifndef _WIN32
bool installTextDump(QObject* owner) {
    const QString path = qEnvironmentVariable("CURVE_TEXT_DUMP");
    if (path.isEmpty() || signalPipe[0] >= 0)
        return false;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    // The handler only wakes the event loop; the dump is written there.
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [path] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(widgetTextDump().toUtf8());
        file.commit();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGUSR1, &action, nullptr) == 0;
}
#endif

} // namespace curve
