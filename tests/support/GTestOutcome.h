#pragma once

// The end of every test program's main. ctest runs a suite per process: a run whose cases were
// all skipped (no namespace here, say) and none failed ends with 77, which the suite's ctest entry
// reports as skipped instead of passed.
#include "support/OwnConfigFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace testsupport {

// Qt's network thread, once told to quit, reports itself finished before its system thread has
// run its thread-local destructors, among them OpenSSL's, which free that thread's error and
// random state. A leak check at exit that catches the thread in between reports that state as
// leaked (seen on loaded machines): the process waits for the thread to be gone first.
inline bool networkThreadRuns()
{
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.rfind("QNetworkAccess", 0) == 0)
            return true;
    }
    return false;
}

inline void waitForNetworkThreadsToEnd()
{
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (networkThreadRuns()) {
        if (std::chrono::steady_clock::now() >= bound) {
            std::fputs("Qt's network thread still runs at exit\n", stderr);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

inline int runAllTests()
{
    useOwnConfigFolder();
    // At exit, after main's application object and the tests' managers are gone.
    std::atexit(waitForNetworkThreadsToEnd);
    const int result = RUN_ALL_TESTS();
    const auto& unit = *testing::UnitTest::GetInstance();
    if (result == 0 && unit.successful_test_count() == 0 && unit.skipped_test_count() > 0)
        return 77;
    return result;
}

} // namespace testsupport
