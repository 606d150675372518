#pragma once

// The stand-in game (CaptureTestGame.cpp) with the capture library preloaded, or any program
// with the environment given; its output read line by line.
#include "support/capture/CaptureTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <chrono>
#include <string>
#include <vector>

namespace capturetest {

class Game {
public:
    // `socketPath` empty: the variable is not set at all.
    Game(const std::string& socketPath, QStringList args, int timeoutMs = 0);
    // Any program with the environment given (for games started inside a namespace).
    Game(const QString& program, QStringList args, const QProcessEnvironment& environment);
    ~Game();

    qint64 pid() const { return startedPid; }
    // Waits for a line starting with `prefix` and returns it whole; empty on time-out or exit.
    std::string waitLine(const std::string& prefix, std::chrono::milliseconds wait = testsupport::walkStepBound);
    // The same for the line after the first `skipped` lines that start with `prefix`.
    std::string waitLineAfter(
        const std::string& prefix, std::size_t skipped, std::chrono::milliseconds wait = testsupport::walkStepBound);
    // Waits until stderr holds `text`; false on time-out or exit.
    bool waitError(const std::string& text, std::chrono::milliseconds wait = testsupport::walkStepBound);
    // Writes `line` and its end to the program's stdin.
    void tell(const std::string& line);
    // Ends the program's stdin.
    void endInput();
    // Waits for the exit; true when it ended by itself with code 0.
    bool finish(std::chrono::milliseconds wait = testsupport::walkStepBound);
    std::vector<std::string> lines() const { return out; }
    // Reads what the program has written so far (without waiting), then gives every line.
    std::vector<std::string> linesSoFar()
    {
        readAvailable();
        return out;
    }
    // The value after "key=" of the first line that starts so, or empty.
    std::string value(const std::string& key) const;
    std::string errors() const { return err; }

private:
    void start(const QString& program, QStringList args, const QProcessEnvironment& environment);
    void readAvailable();

    QProcess process;
    qint64 startedPid = 0;
    std::vector<std::string> out;
    std::string partial;
    std::string err;
};

} // namespace capturetest
