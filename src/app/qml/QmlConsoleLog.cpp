/*
 * Passes the log messages that match a filter to the QML log window, as a signal of the
 * application object. Filters must be in before the first write(), which closes the list; writing
 * threads then read it without a lock.
 */
#include "app/qml/QmlConsoleLog.h"

#include "app/BrevanoApp.h"

#include <stdexcept>

void QmlConsoleLog::addFilter(const std::string& tag)
{
    if (started)
        throw std::logic_error("Filters cannot be set after log starts");
    filters.push_back(tag);
}

bool QmlConsoleLog::passes(const std::string& message) const
{
    // A writer without filters lets everything through.
    if (filters.empty())
        return true;
    // One match is enough. The search is case-sensitive and looks anywhere in the text, so
    // "BannerCarousel" also passes "[BannerCarousel] shown".
    for (const auto& f : filters) {
        if (f.size() <= message.size() && (f.empty() || message.find(f) != std::string::npos))
            return true;
    }
    return false;
}

QString QmlConsoleLog::formatLine(int level, const std::string& message)
{
    // Plain text: log text comes from outside (server answers, file names). The window colours a
    // line by its level name.
    return QStringLiteral("[%1] %2").arg(QString::fromLatin1(Log::levelName(level)), QString::fromUtf8(message));
}

std::shared_ptr<QmlConsoleLog> QmlConsoleLog::forDebugBanners()
{
    auto console = std::make_shared<QmlConsoleLog>();
    for (const char* tag : { "[ImagesCache]", "BannerCarousel", "[RemoteConfig]" })
        console->addFilter(tag);
    return console;
}

void QmlConsoleLog::write(int level, const std::string& message)
{
    // Set before the filter test, so even a message that is held back closes the list.
    started = true;
    if (!passes(message))
        return;
    const QString line = formatLine(level, message);
    // Without an application object the line is dropped, not kept for later.
    if (appInstance)
        Q_EMIT appInstance->newLogLine(line);
}
