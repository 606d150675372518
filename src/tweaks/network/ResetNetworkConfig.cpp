#include "tweaks/network/ResetNetworkConfig.h"

#include "app/log/Log.h"

QString ResetCommand::commandLine() const
{
    QString line = program;
    for (const QString& argument : arguments)
        line += QLatin1Char(' ') + argument;
    return line;
}

std::vector<ResetCommand> resetNetworkCommands(const QString& systemFolder)
{
    const QString ipconfig = systemFolder + QStringLiteral("\\ipconfig.exe");
    const QString netsh = systemFolder + QStringLiteral("\\netsh.exe");
    const auto stack = [&](const char* name) {
        return ResetCommand { netsh, { QStringLiteral("int"), QLatin1String(name), QStringLiteral("reset") } };
    };
    return {
        { ipconfig, { QStringLiteral("/release") } },
        { ipconfig, { QStringLiteral("/renew") } },
        { ipconfig, { QStringLiteral("/flushdns") } },
        { netsh, { QStringLiteral("winsock"), QStringLiteral("reset") } },
        stack("6to4"),
        stack("ip"),
        stack("ipv4"),
        stack("ipv6"),
        stack("httpstunnel"),
        stack("isatap"),
        stack("portproxy"),
        stack("tcp"),
        stack("teredo"),
    };
}

ResetNetworkConfig::ResetNetworkConfig(CommandRunner* runner, QObject* parent, const QString& systemFolder)
    : QObject(parent)
    , runner(runner)
    , commands(resetNetworkCommands(systemFolder))
{
    runner->setParent(this);
    connect(runner, &CommandRunner::finished, this, &ResetNetworkConfig::process_finished);
    connect(runner, &CommandRunner::failedToStart, this, &ResetNetworkConfig::process_failed_to_start);
}

void ResetNetworkConfig::start()
{
    if (running)
        return;
    stopped = false;
    running = true;
    nextIndex = 0;
    runNextCommand();
}

void ResetNetworkConfig::stop()
{
    if (stopped || !running)
        return;
    LOG(debug, "[ResetNetworkConfig] stop called");
    stopped = true;
    running = false;
    runner->kill();
}

void ResetNetworkConfig::runNextCommand()
{
    if (nextIndex >= commands.size()) {
        LOG(debug, "[ResetNetworkConfig] done");
        stopped = true;
        running = false;
        Q_EMIT success();
        return;
    }
    const ResetCommand& command = commands[nextIndex];
    LOG(debug, makeFormat("[ResetNetworkConfig] %1%") % command.commandLine().toStdString());
    Q_EMIT step_changed(int(nextIndex));
    ++nextIndex;
    runner->start(command.program, command.arguments);
}

void ResetNetworkConfig::process_finished(int exitCode, bool crashed)
{
    if (stopped)
        return;
    if (crashed || exitCode < 0) {
        fail();
        return;
    }
    if (exitCode > 0)
        LOG(warning,
            makeFormat("[ResetNetworkConfig] %1% ended with exit code %2%")
                % commands[nextIndex - 1].commandLine().toStdString() % exitCode);
    runNextCommand();
}

void ResetNetworkConfig::process_failed_to_start(const QString& error)
{
    if (stopped)
        return;
    LOG(error,
        makeFormat("[ResetNetworkConfig] Cannot start %1%: %2%") % commands[nextIndex - 1].commandLine().toStdString()
            % error.toStdString());
    fail();
}

void ResetNetworkConfig::fail()
{
    const QString text = QStringLiteral("command #%1 failed").arg(nextIndex);
    LOG(error, "[ResetNetworkConfig] " + text.toStdString());
    // The run is over: a late report of the failed command changes nothing.
    stopped = true;
    running = false;
    Q_EMIT error(text);
}
