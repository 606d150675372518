#pragma once

// A command runner that runs nothing: it records each command and reports the outcome the test
// scripted for it (by its position among the commands started), from the event loop, as a real
// runner would. Killing drops the pending report.
#include "tweaks/network/CommandRunner.h"

#include <QMap>
#include <QMetaObject>

namespace testsupport {

class FakeCommandRunner : public CommandRunner {
public:
    struct Outcome {
        int exitCode = 0;
        bool crashed = false;
        // Not empty: the command cannot be started, with this error.
        QString startError;
    };

    // The outcome of the command started at `position` (0-based); others end with code 0.
    void script(int position, Outcome outcome) { outcomes[position] = std::move(outcome); }
    // Commands keep running until `finishRunning` (for tests that act during a command).
    void holdCommands(bool hold) { holding = hold; }
    void finishRunning() { report(int(started.size()) - 1); }

    void start(const QString& program, const QStringList& arguments) override
    {
        started.append(
            program + (arguments.isEmpty() ? QString() : QLatin1Char(' ') + arguments.join(QLatin1Char(' '))));
        const int position = int(started.size()) - 1;
        if (!holding)
            QMetaObject::invokeMethod(
                this, [this, position] { report(position); }, Qt::QueuedConnection);
    }
    void kill() override
    {
        ++kills;
        killed = int(started.size()) - 1;
    }

    // Command lines in the order started.
    QStringList started;
    int kills = 0;

private:
    void report(int position)
    {
        if (position == killed)
            return;
        const Outcome outcome = outcomes.value(position);
        if (!outcome.startError.isEmpty())
            Q_EMIT failedToStart(outcome.startError);
        else
            Q_EMIT finished(outcome.exitCode, outcome.crashed);
    }

    QMap<int, Outcome> outcomes;
    bool holding = false;
    int killed = -1;
};

} // namespace testsupport
