#include "support/capture/Game.h"

#include <QDeadlineTimer>

#include <algorithm>

namespace capturetest {

using namespace nfapi::preload;

Game::Game(const std::string& socketPath, QStringList args, int timeoutMs)
{
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", QString::fromStdString(preloadLibrary()));
    environment.remove(kSocketEnvironment);
    if (!socketPath.empty())
        environment.insert(kSocketEnvironment, QString::fromStdString(socketPath));
    if (timeoutMs > 0)
        environment.insert(kTimeoutEnvironment, QString::number(timeoutMs));
    // The client runs throughout: it gets as long to take a report as to answer it. With the
    // library's own claim time a loaded machine that left the broker's thread unrun for 200 ms
    // sent the report's datagram directly, and the test missed a report it waits for.
    environment.insert(kClaimEnvironment, QString::number(timeoutMs > 0 ? timeoutMs : kLiveClaimMs));
    start(QString::fromStdString(gameProgram()), args, environment);
}

Game::Game(const QString& program, QStringList args, const QProcessEnvironment& environment)
{
    start(program, args, environment);
}

void Game::start(const QString& program, QStringList args, const QProcessEnvironment& environment)
{
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(args);
    process.start();
    process.waitForStarted();
    startedPid = process.processId();
}

Game::~Game()
{
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void Game::readAvailable()
{
    partial += process.readAllStandardOutput().toStdString();
    std::size_t end;
    while ((end = partial.find('\n')) != std::string::npos) {
        out.push_back(partial.substr(0, end));
        partial.erase(0, end + 1);
    }
    err += process.readAllStandardError().toStdString();
}

std::string Game::waitLine(const std::string& prefix, std::chrono::milliseconds wait)
{
    return waitLineAfter(prefix, 0, wait);
}

std::string Game::waitLineAfter(const std::string& prefix, std::size_t skipped, std::chrono::milliseconds wait)
{
    QDeadlineTimer deadline(wait.count());
    std::size_t seen = 0;
    std::size_t matched = 0;
    for (;;) {
        readAvailable();
        for (; seen < out.size(); ++seen) {
            if (out[seen].rfind(prefix, 0) == 0 && matched++ == skipped)
                return out[seen];
        }
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return {};
        process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
    }
}

bool Game::waitError(const std::string& text, std::chrono::milliseconds wait)
{
    QDeadlineTimer deadline(wait.count());
    for (;;) {
        readAvailable();
        if (err.find(text) != std::string::npos)
            return true;
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(static_cast<int>(std::min<qint64>(deadline.remainingTime(), 200)));
    }
}

void Game::tell(const std::string& line)
{
    process.write(QByteArray::fromStdString(line + "\n"));
    process.waitForBytesWritten(testsupport::walkStepBoundMs);
}

void Game::endInput()
{
    process.closeWriteChannel();
}

bool Game::finish(std::chrono::milliseconds wait)
{
    const bool ended = process.waitForFinished(static_cast<int>(wait.count()));
    readAvailable();
    if (!partial.empty())
        out.push_back(partial);
    partial.clear();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::string Game::value(const std::string& key) const
{
    const std::string prefix = key + "=";
    for (const auto& line : out) {
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    }
    return {};
}

} // namespace capturetest
