#pragma once

#include "tweaks/network/CommandRunner.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

// One command of the network reset.
struct ResetCommand {
    QString program;
    QStringList arguments;

    // The program and each argument after one blank, for the log.
    QString commandLine() const;
};

// The 13 commands of the reset in their order (address release and renewal, the DNS cache, the
// socket catalogue, then every interface stack), each program by absolute path in `systemFolder`.
std::vector<ResetCommand> resetNetworkCommands(const QString& systemFolder);

// Resets the system's network configuration on the user's request: runs the reset commands one
// after the other through a command runner and reports progress, success or the first failure.
// Owned by the general settings controller, which relays the signals to the settings screen.
// GUI thread.
//
// A run: `step_changed` before each command (0-based), then `success` after the last one, or
// `error` ("command #N failed", N counted from 1) when a command crashes, ends with a negative
// code or cannot be started at all; the remaining commands do not run. A positive exit code does
// not end the run (a tool that reports "nothing to do" that way is no failure); it is logged with
// the command line. `stop` kills the running command and ends the run without `success` or
// `error`; a new `start` may follow at once.
class ResetNetworkConfig : public QObject {
    Q_OBJECT
public:
    static constexpr const char* defaultSystemFolder = "C:\\Windows\\System32";

    // Takes ownership of the runner (made its child).
    explicit ResetNetworkConfig(CommandRunner* runner, QObject* parent = nullptr,
        const QString& systemFolder = QLatin1String(defaultSystemFolder));

    void start();
    void stop();
    bool isRunning() const { return running; }

Q_SIGNALS:
    void success();
    void step_changed(int curStep);
    void error(QString err);

private Q_SLOTS:
    void process_finished(int exitCode, bool crashed);
    void process_failed_to_start(const QString& error);

private:
    void runNextCommand();
    void fail();

    CommandRunner* runner;
    const std::vector<ResetCommand> commands;
    // Set by `stop` and at the end of a run: reports that still arrive are ignored.
    bool stopped = false;
    bool running = false;
    std::size_t nextIndex = 0;
};
