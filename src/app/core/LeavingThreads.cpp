#include "app/core/LeavingThreads.h"

#include <QDir>
#include <QFile>

#include <thread>

#include <unistd.h>

void awaitLeavingThreads(std::chrono::milliseconds bound)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    const QString self = QString::number(::gettid());
    const auto leaving = [&] {
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile name(tasks.filePath(task + QStringLiteral("/comm")));
            // One whose name cannot be read has left since the listing.
            if (task != self && !(name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "QDBusConnection"))
                return true;
        }
        return false;
    };
    const auto end = std::chrono::steady_clock::now() + bound;
    while (leaving() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
