#include "support/TestSupport.h"

#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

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

} // namespace testsupport
