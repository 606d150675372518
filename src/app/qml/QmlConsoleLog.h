#pragma once

#include "app/log/Log.h"

#include <QString>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// The writer behind the in-application log window: lets through messages that contain one of
// its filter texts and hands each as one plain-text line "[Level] message" to QML
// (BrevanoApp::newLogLine).
class QmlConsoleLog final : public Log::Writer {
public:
    // The writer the program adds to its log with the option debug-banners: the messages of the
    // remote configuration, the banners and their picture cache.
    static std::shared_ptr<QmlConsoleLog> forDebugBanners();

    // Throws std::logic_error once the first message was written.
    void addFilter(const std::string& tag);
    void write(int level, const std::string& message) override;

    // The line QML shows for a message, plain text.
    static QString formatLine(int level, const std::string& message);
    bool passes(const std::string& message) const;

private:
    std::atomic<bool> started { false };
    std::vector<std::string> filters;
};
