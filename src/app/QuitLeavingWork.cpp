#include "app/QuitLeavingWork.h"

#include "app/BrevanoApp.h"
#include "app/log/Log.h"
#include "capture/WinpkFilterThread.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define BREVANO_LEAK_CHECK 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define BREVANO_LEAK_CHECK 1
#endif
#ifdef BREVANO_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace quitleavingwork {

std::vector<std::string> stillRunning()
{
    std::vector<std::string> running;
    if (!WinpkFilterThread::awaitAsynchronousStops(std::chrono::milliseconds(0)))
        running.emplace_back("a capture engine's stop");
    if (BrevanoApp::stuckTaskStillRunning())
        running.emplace_back("an apps task");
    return running;
}

void endIfStillRunning(int result, const std::vector<std::string>& running)
{
    if (running.empty())
        return;
    std::string what;
    for (const auto& each : running)
        what += (what.empty() ? "" : " and ") + each;
    std::string text = "Ending at once with exit code " + std::to_string(result) + ": " + what
        + (running.size() == 1 ? " still runs" : " still run")
        + " on a thread of its own; the static objects' destructors and the wait for the threads leaving are skipped";
#ifdef BREVANO_LEAK_CHECK
    text += " (the leak check runs now)";
#endif
    // The log may already be gone with the start that made it.
    if (Log::exists())
        LOG(warning, text, true);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(nullptr);
#ifdef BREVANO_LEAK_CHECK
    // The statics still hold what they hold, and the running thread's stack is looked at: what is
    // reported is lost. A leak ends the process with the sanitizer's code.
    __lsan_do_leak_check();
#endif
    std::_Exit(result);
}

} // namespace quitleavingwork
