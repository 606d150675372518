#pragma once

#include "tweaks/network/CommandRunner.h"

class QProcess;

// Runs the command as a child process (standard output and error merged). For commands that
// exist on this machine and change nothing outside the program: the system-changing ones go
// through the stand-in runner.
class ProcessCommandRunner : public CommandRunner {
    Q_OBJECT
public:
    explicit ProcessCommandRunner(QObject* parent = nullptr);

    void start(const QString& program, const QStringList& arguments) override;
    void kill() override;
    QString output() const override { return lastOutput; }

private:
    void release();

    QProcess* process = nullptr;
    QString lastOutput;
};
