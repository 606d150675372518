#include "tweaks/network/ProcessCommandRunner.h"

#include <QProcess>

ProcessCommandRunner::ProcessCommandRunner(QObject* parent)
    : CommandRunner(parent)
{
}

void ProcessCommandRunner::start(const QString& program, const QStringList& arguments)
{
    release();
    lastOutput.clear();
    process = new QProcess(this);
    process->setProcessChannelMode(QProcess::MergedChannels);
    QProcess* started = process;
    connect(process, &QProcess::finished, this, [this, started](int exitCode, QProcess::ExitStatus status) {
        if (started != process)
            return;
        lastOutput = QString::fromLocal8Bit(process->readAll());
        release();
        Q_EMIT finished(exitCode, status == QProcess::CrashExit);
    });
    connect(process, &QProcess::errorOccurred, this, [this, started](QProcess::ProcessError error) {
        // Only a start failure comes without a finished report.
        if (started != process || error != QProcess::FailedToStart)
            return;
        const QString text = process->errorString();
        release();
        Q_EMIT failedToStart(text);
    });
    process->start(program, arguments);
}

void ProcessCommandRunner::kill()
{
    if (!process)
        return;
    QProcess* killed = process;
    process = nullptr;
    killed->disconnect(this);
    killed->kill();
    killed->waitForFinished(1000);
    killed->deleteLater();
}

void ProcessCommandRunner::release()
{
    if (!process)
        return;
    process->disconnect(this);
    process->deleteLater();
    process = nullptr;
}
