/*
 * Routes the process-wide log into one shared journal that is filled only while a capture is
 * active. The constructor empties and opens the journal, and the destructor closes and empties it,
 * so captures are meant to follow one another and not overlap.
 */
#include "support/LogCapture.h"

#include "app/log/Log.h"

#include <memory>
#include <mutex>

namespace testsupport {

namespace {

class Recorder final : public Log::Writer {
public:
    void write(int, const std::string& message) override
    {
        std::lock_guard lock(mutex);
        if (active)
            journal.push_back(message);
    }

    std::mutex mutex;
    bool active = false;
    std::vector<std::string> journal;
};

Recorder& recorder()
{
    // Registered once and never removed; between captures `active` makes the writer drop messages.
    static std::shared_ptr<Recorder> instance = [] {
        auto r = std::make_shared<Recorder>();
        Log::create()->addWriter(r);
        return r;
    }();
    return *instance;
}

} // namespace

LogCapture::LogCapture()
{
    auto& r = recorder();
    std::lock_guard lock(r.mutex);
    r.journal.clear();
    r.active = true;
}

LogCapture::~LogCapture()
{
    auto& r = recorder();
    std::lock_guard lock(r.mutex);
    r.active = false;
    r.journal.clear();
}

std::vector<std::string> LogCapture::lines() const
{
    auto& r = recorder();
    std::lock_guard lock(r.mutex);
    return r.journal;
}

std::vector<std::string> LogCapture::matching(const std::string& text) const
{
    std::vector<std::string> out;
    // Searches a copy, so the mutex is free during the search and other threads can go on logging.
    for (const auto& line : lines())
        if (line.find(text) != std::string::npos)
            out.push_back(line);
    return out;
}

void LogCapture::clear()
{
    auto& r = recorder();
    std::lock_guard lock(r.mutex);
    r.journal.clear();
}

} // namespace testsupport
