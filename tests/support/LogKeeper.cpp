/*
 * Keeps log messages in one process-wide writer that install() creates and registers. The other
 * functions lock that writer and work on its list, so install() has to come first.
 */
#include "support/LogKeeper.h"

#include "app/log/Log.h"

#include <memory>
#include <mutex>

namespace testsupport {

namespace {

struct Keeper : Log::Writer {
    std::mutex mutex;
    std::vector<std::string> lines;
    void write(int level, const std::string& message) override
    {
        std::lock_guard lock(mutex);
        lines.push_back(std::to_string(level) + ":" + message);
    }
};

// Returns the pointer by reference so that install() can fill it; it is null until then.
std::shared_ptr<Keeper>& keeper()
{
    static std::shared_ptr<Keeper> instance;
    return instance;
}

} // namespace

void LogKeeper::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        keeper() = std::make_shared<Keeper>();
        Log::create()->addWriter(keeper());
    });
}

std::vector<std::string> LogKeeper::lines()
{
    std::lock_guard lock(keeper()->mutex);
    return keeper()->lines;
}

void LogKeeper::clear()
{
    std::lock_guard lock(keeper()->mutex);
    keeper()->lines.clear();
}

int LogKeeper::count(const std::string& text, int level)
{
    int n = 0;
    for (const auto& line : lines()) {
        // For "0:disk full" the colon is at 1: the level compared is "0" and the search starts at
        // 2, so the level's digit never counts as a match.
        const auto colon = line.find(':');
        if (level >= 0 && line.substr(0, colon) != std::to_string(level))
            continue;
        if (line.find(text, colon + 1) != std::string::npos)
            ++n;
    }
    return n;
}

} // namespace testsupport
