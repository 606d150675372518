#pragma once

#include "tweaks/network/CommandRunner.h"

#include <cstddef>
#include <string>

// This machine's runner of system commands that would change the host (the network reset):
// nothing runs; each command is written to the stand-in store (kind "commands", one record per
// command named by its sequence number, ten digits, so the names sort in the order the commands
// came; fields "program", "arguments" and "time"; the newest `keptCommands` and up to as many
// again are kept) and reported finished with code 0 from the event loop. A store that cannot be
// written makes the command fail to start, with the store's error.
class StandInCommandRunner : public CommandRunner {
    Q_OBJECT
public:
    // `storeFolder` empty: the process's stand-in store.
    explicit StandInCommandRunner(std::string storeFolder = {}, QObject* parent = nullptr);

    static constexpr std::size_t keptCommands = 200;

    void start(const QString& program, const QStringList& arguments) override;
    void kill() override;

private:
    std::string storeFolder;
    // Reports of commands started before the last kill are dropped.
    quint64 generation = 0;
};
