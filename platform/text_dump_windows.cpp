// The text dump's trigger on Windows, which has no SIGUSR1: while the program
// runs with CURVE_TEXT_DUMP set, a file of that name with ".request" added
// asks for a dump.  The program removes the request and writes the dump (to a
// temporary file renamed into place, as on Linux).
#ifdef _WIN32

#include "platform/text_dump.h"

#include <QFile>
#include <QObject>
#include <QSaveFile>
#include <QTimer>

namespace curve {

bool installTextDump(QObject* owner) {
    const QString path = qEnvironmentVariable("CURVE_TEXT_DUMP");
    if (path.isEmpty() || owner->findChild<QTimer*>(QStringLiteral("curveTextDump")))
        return false;
    const QString request = path + QStringLiteral(".request");
    auto* timer = new QTimer(owner);
    timer->setObjectName(QStringLiteral("curveTextDump"));
    QObject::connect(timer, &QTimer::timeout, owner, [path, request] {
        if (!QFile::exists(request))
            return;
        QFile::remove(request);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(widgetTextDump().toUtf8());
        file.commit();
    });
    timer->start(100);
    return true;
}

} // namespace curve

#endif
