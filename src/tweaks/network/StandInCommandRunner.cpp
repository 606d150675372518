#include "tweaks/network/StandInCommandRunner.h"

#include <win/StandInStore.h>

#include <QDateTime>

#include <exception>

StandInCommandRunner::StandInCommandRunner(std::string storeFolder, QObject* parent)
    : CommandRunner(parent)
    , storeFolder(std::move(storeFolder))
{
}

void StandInCommandRunner::start(const QString& program, const QStringList& arguments)
{
    const quint64 started = ++generation;
    QString failure;
    try {
        win::StandInStore store(storeFolder.empty() ? win::StandInStore::defaultFolder() : storeFolder);
        // A reset runs a dozen commands, several of them the same program: each keeps its record.
        store.appendInSequence("commands",
            { { "program", program.toStdString() }, { "arguments", arguments.join(QLatin1Char(' ')).toStdString() },
                { "time", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() } },
            keptCommands);
    } catch (const std::exception& e) {
        failure = QString::fromStdString(e.what());
    }
    QMetaObject::invokeMethod(
        this,
        [this, started, failure] {
            if (started != generation)
                return;
            if (failure.isEmpty())
                Q_EMIT finished(0, false);
            else
                Q_EMIT failedToStart(failure);
        },
        Qt::QueuedConnection);
}

void StandInCommandRunner::kill()
{
    ++generation;
}
