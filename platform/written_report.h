#pragma once
// A report a calculator has just written, as the report window shows it: the
// file, what wrote it and when, and the bytes written (the window shows these
// even when the file is overwritten later by another report).
#include <QByteArray>
#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace curve {

struct WrittenReport {
    QString path;       // the full path of the file written
    QString writer;     // what wrote it: "transition T-1", "weighted speed"
    QDateTime written;  // when it was written
    QByteArray bytes;   // the file's bytes as written
    quint64 serial = 0; // distinct for every report written in this run

    // "OUTPUT (transition T-1, 08:41)".
    QString caption() const {
        return QStringLiteral("%1 (%2, %3)")
            .arg(QFileInfo(path).fileName(), writer, written.toString(QStringLiteral("HH:mm")));
    }
};

// "transition T-1", or "transition" when the curve has no name.
inline QString reportWriter(const QString& calculator, const QString& curveName = {}) {
    const QString name = curveName.simplified();
    return name.isEmpty() ? calculator : calculator + QLatin1Char(' ') + name;
}

// What a screen that writes a report without showing it says: where it went.
inline QString reportSavedMessage(const WrittenReport& report) {
    return QStringLiteral("The report was written to \"%1\".").arg(report.path);
}

} // namespace curve
