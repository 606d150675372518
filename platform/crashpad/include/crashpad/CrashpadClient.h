#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace crashpad {

// Starts the crash handler, a program of its own that watches this process and writes and uploads
// its crash reports. No handler ships with this build: the client only launches one it finds.
//
// The handler runs detached from this process (it is not its child, so it outlives it and is
// never left a zombie) with these arguments, in this order:
//   --database=<folder> --metrics-dir=<folder> [--url=<address>] [--annotation=<key>=<value>]...
//   [--attachment=<file>]... [--restartable] --client-pid=<this process> --ready-fd=3 <arguments>...
// It reports that it runs by writing one byte to descriptor 3; closing it unwritten (an exec
// that failed, a handler that gave up) is a failed start. No shell is involved.
//
// Threads: one object is used by one thread; StartHandler once per object.
class CrashpadClient {
public:
    CrashpadClient();
    ~CrashpadClient();
    CrashpadClient(const CrashpadClient&) = delete;
    CrashpadClient& operator=(const CrashpadClient&) = delete;

    // Launches the handler. False, with nothing launched, when `handler` is not an executable
    // file or the process cannot be made; the start itself is then awaited by WaitForHandlerStart.
    bool StartHandler(const std::filesystem::path& handler, const std::filesystem::path& database,
        const std::filesystem::path& metricsDir, const std::string& url,
        const std::map<std::string, std::string>& annotations, const std::vector<std::string>& arguments,
        bool restartable, bool asynchronousStart, const std::vector<std::filesystem::path>& attachments = {});

    // True once the handler reported that it runs, within `timeoutMs` (blocks the caller that
    // long at most). False without a started handler, or when it ended unready or was too slow.
    bool WaitForHandlerStart(unsigned int timeoutMs);

    // The handler's arguments of the last start (the program first); empty before one.
    const std::vector<std::string>& handlerArguments() const { return launched; }

private:
    int readyFd = -1;
    bool ready = false;
    std::vector<std::string> launched;
};

} // namespace crashpad
