#include "PresentMonAPI2.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

struct PM_SESSION {
    std::vector<std::uint32_t> tracked;
};
struct PM_FRAME_QUERY {
    PM_SESSION* session = nullptr;
    std::vector<PM_QUERY_ELEMENT> elements;
    std::uint32_t blobSize = 0;
};
struct PM_DYNAMIC_QUERY {
    PM_SESSION* session = nullptr;
    std::vector<PM_QUERY_ELEMENT> elements;
};

namespace {

constexpr std::uint64_t elementSize = 8;

struct Source {
    std::mutex mutex;
    std::map<presentmon_script::Call, PM_STATUS> failures;
    std::map<std::uint32_t, std::deque<int>> frames;
    std::map<std::uint32_t, double> fps;
    std::vector<PM_SESSION*> sessions;
    int consumeCalls = 0;
};

Source& source()
{
    static Source s;
    return s;
}

std::optional<PM_STATUS> scriptedFailure(Source& s, presentmon_script::Call call)
{
    const auto it = s.failures.find(call);
    if (it == s.failures.end())
        return std::nullopt;
    return it->second;
}

bool isOpen(Source& s, PM_SESSION* session)
{
    return session && std::find(s.sessions.begin(), s.sessions.end(), session) != s.sessions.end();
}

// Lays the elements one after another and answers the blob's size.
std::uint64_t layOut(PM_QUERY_ELEMENT* elements, std::uint64_t count)
{
    for (std::uint64_t i = 0; i < count; ++i) {
        elements[i].dataOffset = i * elementSize;
        elements[i].dataSize = elementSize;
    }
    return count * elementSize;
}

} // namespace

PM_STATUS pmOpenSession(PM_SESSION_HANDLE* session)
{
    if (!session)
        return PM_STATUS_BAD_ARGUMENT;
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (const auto failure = scriptedFailure(s, presentmon_script::Call::OpenSession))
        return *failure;
    *session = new PM_SESSION;
    s.sessions.push_back(*session);
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmCloseSession(PM_SESSION_HANDLE session)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (!isOpen(s, session))
        return PM_STATUS_SESSION_NOT_OPEN;
    s.sessions.erase(std::find(s.sessions.begin(), s.sessions.end(), session));
    delete session;
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmSetEtwFlushPeriod(PM_SESSION_HANDLE session, std::uint32_t)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (!isOpen(s, session))
        return PM_STATUS_SESSION_NOT_OPEN;
    return scriptedFailure(s, presentmon_script::Call::FlushPeriod).value_or(PM_STATUS_SUCCESS);
}

PM_STATUS pmRegisterFrameQuery(PM_SESSION_HANDLE session, PM_FRAME_QUERY_HANDLE* query, PM_QUERY_ELEMENT* elements,
    std::uint64_t count, std::uint32_t* blobSize)
{
    if (!query || !elements || !blobSize || count == 0)
        return PM_STATUS_BAD_ARGUMENT;
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (!isOpen(s, session))
        return PM_STATUS_SESSION_NOT_OPEN;
    if (const auto failure = scriptedFailure(s, presentmon_script::Call::RegisterFrameQuery))
        return *failure;
    auto* made = new PM_FRAME_QUERY { session, {}, 0 };
    made->blobSize = static_cast<std::uint32_t>(layOut(elements, count));
    made->elements.assign(elements, elements + count);
    *blobSize = made->blobSize;
    *query = made;
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmRegisterDynamicQuery(PM_SESSION_HANDLE session, PM_DYNAMIC_QUERY_HANDLE* query, PM_QUERY_ELEMENT* elements,
    std::uint64_t count, double, double)
{
    if (!query || !elements || count == 0)
        return PM_STATUS_BAD_ARGUMENT;
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (!isOpen(s, session))
        return PM_STATUS_SESSION_NOT_OPEN;
    if (const auto failure = scriptedFailure(s, presentmon_script::Call::RegisterDynamicQuery))
        return *failure;
    layOut(elements, count);
    *query = new PM_DYNAMIC_QUERY { session, std::vector<PM_QUERY_ELEMENT>(elements, elements + count) };
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmConsumeFrames(PM_FRAME_QUERY_HANDLE query, std::uint32_t pid, std::uint8_t* blobs, std::uint32_t* numFrames)
{
    if (!query || !blobs || !numFrames)
        return PM_STATUS_BAD_ARGUMENT;
    auto& s = source();
    std::lock_guard lock(s.mutex);
    ++s.consumeCalls;
    if (const auto failure = scriptedFailure(s, presentmon_script::Call::ConsumeFrames))
        return *failure;
    const auto& tracked = query->session->tracked;
    if (std::find(tracked.begin(), tracked.end(), pid) == tracked.end())
        return PM_STATUS_INVALID_PID;
    auto& pending = s.frames[pid];
    std::uint32_t copied = 0;
    while (copied < *numFrames && !pending.empty()) {
        std::uint8_t* blob = blobs + std::size_t(copied) * query->blobSize;
        std::memset(blob, 0, query->blobSize);
        for (const auto& element : query->elements)
            if (element.metric == PM_METRIC_PRESENT_MODE) {
                const std::int32_t mode = pending.front();
                std::memcpy(blob + element.dataOffset, &mode, sizeof mode);
            }
        pending.pop_front();
        ++copied;
    }
    *numFrames = copied;
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmPollDynamicQuery(PM_DYNAMIC_QUERY_HANDLE query, std::uint32_t pid, std::uint8_t* blob, std::uint32_t*)
{
    if (!query || !blob)
        return PM_STATUS_BAD_ARGUMENT;
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (const auto failure = scriptedFailure(s, presentmon_script::Call::PollDynamic))
        return *failure;
    const auto rate = s.fps.find(pid);
    if (rate == s.fps.end())
        return PM_STATUS_NO_DATA;
    for (const auto& element : query->elements)
        if (element.metric == PM_METRIC_PRESENTED_FPS)
            std::memcpy(blob + element.dataOffset, &rate->second, sizeof(double));
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmStartTrackingProcess(PM_SESSION_HANDLE session, std::uint32_t pid)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (!isOpen(s, session))
        return PM_STATUS_SESSION_NOT_OPEN;
    if (const auto failure = scriptedFailure(s, presentmon_script::Call::StartTracking))
        return *failure;
    if (pid == 0)
        return PM_STATUS_INVALID_PID;
    session->tracked.push_back(pid);
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmStopTrackingProcess(PM_SESSION_HANDLE session, std::uint32_t pid)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    if (!isOpen(s, session))
        return PM_STATUS_SESSION_NOT_OPEN;
    auto& tracked = session->tracked;
    const auto it = std::find(tracked.begin(), tracked.end(), pid);
    if (it == tracked.end())
        return PM_STATUS_INVALID_PID;
    tracked.erase(it);
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmFreeFrameQuery(PM_FRAME_QUERY_HANDLE query)
{
    delete query;
    return PM_STATUS_SUCCESS;
}

PM_STATUS pmFreeDynamicQuery(PM_DYNAMIC_QUERY_HANDLE query)
{
    delete query;
    return PM_STATUS_SUCCESS;
}

namespace presentmon_script {

void reset()
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    s.failures.clear();
    s.frames.clear();
    s.fps.clear();
    s.consumeCalls = 0;
}

void fail(Call call, PM_STATUS status)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    s.failures[call] = status;
}

void succeed(Call call)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    s.failures.erase(call);
}

void presentFrames(std::uint32_t pid, const std::vector<int>& presentModes)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    auto& pending = s.frames[pid];
    pending.insert(pending.end(), presentModes.begin(), presentModes.end());
}

void setFrameRate(std::uint32_t pid, double fps)
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    s.fps[pid] = fps;
}

std::vector<std::uint32_t> trackedProcesses()
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    std::vector<std::uint32_t> all;
    for (const auto* session : s.sessions)
        all.insert(all.end(), session->tracked.begin(), session->tracked.end());
    return all;
}

int consumeCalls()
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    return s.consumeCalls;
}

int openSessions()
{
    auto& s = source();
    std::lock_guard lock(s.mutex);
    return int(s.sessions.size());
}

} // namespace presentmon_script
