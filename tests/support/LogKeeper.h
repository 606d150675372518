#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Creates the process-wide log once, with a writer that keeps every line, so tests can check
// what was logged. Call `install` in a test before any thread logs; lines are "<level>:<text>"
// with the level as a number (0 Error ... 4 Debug).
class LogKeeper {
public:
    static void install();
    static std::vector<std::string> lines();
    static void clear();
    // Lines that contain `text`, at `level` when it is not negative.
    static int count(const std::string& text, int level = -1);
};

} // namespace testsupport
