#pragma once

// The calls of the frame-statistics API (version 2) that the system monitor makes. Every call
// returns a status, PM_STATUS_SUCCESS (0) on success. Calls may come from any thread; one session
// and its queries are used by one thread at a time.
//
// This build's source of frames is in process: it knows no presenting process of its own, so a
// tracked process yields no frame and no frame rate until `presentmon_script` (below) hands some
// in. Queries lay one element after another in the blob, 8 bytes each.
#include <cstdint>
#include <vector>

using PM_STATUS = int;
enum : PM_STATUS {
    PM_STATUS_SUCCESS = 0,
    PM_STATUS_FAILURE = 1,
    PM_STATUS_SESSION_NOT_OPEN = 2,
    PM_STATUS_INVALID_PID = 5,
    PM_STATUS_NO_DATA = 9,
    PM_STATUS_BAD_ARGUMENT = 12,
};

enum PM_METRIC : int {
    PM_METRIC_PRESENTED_FPS = 12,
    PM_METRIC_PRESENT_MODE = 20,
};

enum PM_STAT : int {
    PM_STAT_NONE = 0,
    PM_STAT_AVG = 1,
};

struct PM_QUERY_ELEMENT {
    int metric = 0;
    int stat = 0;
    std::uint32_t deviceId = 0;
    std::uint32_t arrayIndex = 0;
    // Written by registration.
    std::uint64_t dataOffset = 0;
    std::uint64_t dataSize = 0;
};

struct PM_SESSION;
struct PM_FRAME_QUERY;
struct PM_DYNAMIC_QUERY;
using PM_SESSION_HANDLE = PM_SESSION*;
using PM_FRAME_QUERY_HANDLE = PM_FRAME_QUERY*;
using PM_DYNAMIC_QUERY_HANDLE = PM_DYNAMIC_QUERY*;

PM_STATUS pmOpenSession(PM_SESSION_HANDLE* session);
PM_STATUS pmCloseSession(PM_SESSION_HANDLE session);
PM_STATUS pmSetEtwFlushPeriod(PM_SESSION_HANDLE session, std::uint32_t milliseconds);
PM_STATUS pmRegisterFrameQuery(PM_SESSION_HANDLE session, PM_FRAME_QUERY_HANDLE* query, PM_QUERY_ELEMENT* elements,
    std::uint64_t count, std::uint32_t* blobSize);
PM_STATUS pmRegisterDynamicQuery(PM_SESSION_HANDLE session, PM_DYNAMIC_QUERY_HANDLE* query, PM_QUERY_ELEMENT* elements,
    std::uint64_t count, double windowMs, double offsetMs);
// Copies up to *numFrames pending frames of the process (oldest first), one blob each, and sets
// *numFrames to the number copied.
PM_STATUS pmConsumeFrames(
    PM_FRAME_QUERY_HANDLE query, std::uint32_t pid, std::uint8_t* blobs, std::uint32_t* numFrames);
PM_STATUS pmPollDynamicQuery(
    PM_DYNAMIC_QUERY_HANDLE query, std::uint32_t pid, std::uint8_t* blob, std::uint32_t* numSwapChains);
PM_STATUS pmStartTrackingProcess(PM_SESSION_HANDLE session, std::uint32_t pid);
PM_STATUS pmStopTrackingProcess(PM_SESSION_HANDLE session, std::uint32_t pid);
PM_STATUS pmFreeFrameQuery(PM_FRAME_QUERY_HANDLE query);
PM_STATUS pmFreeDynamicQuery(PM_DYNAMIC_QUERY_HANDLE query);

// What the in-process source reports; tests and demonstrations set it. Thread-safe.
namespace presentmon_script {

// Back to the start: no frames, every call succeeds, no session open.
void reset();
// The status that later calls of one kind answer with instead of doing their work.
enum class Call {
    OpenSession,
    FlushPeriod,
    RegisterFrameQuery,
    RegisterDynamicQuery,
    ConsumeFrames,
    PollDynamic,
    StartTracking
};
void fail(Call call, PM_STATUS status);
void succeed(Call call);
// Frames the process presented, by present mode, oldest first; they wait until consumed.
void presentFrames(std::uint32_t pid, const std::vector<int>& presentModes);
// The frame rate the process reports from now on.
void setFrameRate(std::uint32_t pid, double fps);
// Processes being tracked now, in the order tracking started.
std::vector<std::uint32_t> trackedProcesses();
// How many pmConsumeFrames calls have been made.
int consumeCalls();
// Sessions open now.
int openSessions();

} // namespace presentmon_script
