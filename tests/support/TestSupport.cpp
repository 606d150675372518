#include "support/TestSupport.h"

#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace testsupport {

TempDir::TempDir()
{
    QTemporaryDir tmp(QDir::tempPath() + "/brevano-test-XXXXXX");
    tmp.setAutoRemove(false);
    dir = tmp.path();
}

TempDir::~TempDir()
{
    QDir(dir).removeRecursively();
}

bool waitUntil(const std::function<bool()>& predicate, std::chrono::milliseconds timeout)
{
    QElapsedTimer timer;
    timer.start();
    while (!predicate()) {
        if (timer.elapsed() > timeout.count())
            return predicate();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // deleteLater is not honoured by processEvents outside a running loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return true;
}

bool passTimers(std::chrono::milliseconds interval, std::chrono::milliseconds bound)
{
    bool fired = false;
    QTimer fence;
    fence.setSingleShot(true);
    fence.setTimerType(Qt::PreciseTimer);
    QObject::connect(&fence, &QTimer::timeout, [&fired] { fired = true; });
    fence.start(interval + interval / 10 + std::chrono::milliseconds(1));
    const bool passed = waitUntil([&fired] { return fired; }, bound);
    // Calls that the timers fired just before the fence queued come next.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return passed;
}

QString builtProgram(const QString& name)
{
    return QString::fromStdString(buildPath("bin/" + name.toStdString()));
}

QString sourcePath(const QString& relative)
{
    return QString::fromStdString(checkoutPath(relative.toStdString()));
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size();
}

bool threadNamed(const QByteArray& name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (readFile(tasks.filePath(task + QStringLiteral("/comm"))).trimmed() == name)
            return true;
    }
    return false;
}

} // namespace testsupport
