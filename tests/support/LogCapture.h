#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace testsupport {

// Records the lines of the process-wide log while it lives. The first capture creates the log
// (which then exists for the rest of the process) with one recording writer. Any thread may log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    // Lines that contain the text.
    std::vector<std::string> matching(const std::string& text) const;
    bool contains(const std::string& text) const { return !matching(text).empty(); }
    void clear();
};

} // namespace testsupport
