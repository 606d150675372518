#include "app/log/Log.h"

#include <libbrevano/log.h>

#include <boost/filesystem/path.hpp>

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include <QString>

int Log::threshold = 4;

namespace {

std::shared_ptr<Log>& processLog()
{
    static std::shared_ptr<Log> log;
    return log;
}

std::atomic<bool> logCreated { false };

long long nowTicks()
{
    // A monotonic clock: the elapsed time never goes negative when the wall clock is set back.
    using namespace std::chrono;
    return duration_cast<duration<long long, std::ratio<1, 10'000'000>>>(steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

std::shared_ptr<Log> Log::create()
{
    auto& log = processLog();
    if (log) {
        log->deliver(Error, "Log has been already created", false);
        return log;
    }
    log = std::make_shared<Log>();
    logCreated.store(true, std::memory_order_release);
    return log;
}

std::shared_ptr<Log> Log::obtain()
{
    return exists() ? processLog() : create();
}

bool Log::exists()
{
    return logCreated.load(std::memory_order_acquire);
}

std::shared_ptr<Log> Log::instance()
{
    return exists() ? processLog() : nullptr;
}

const char* Log::levelName(int level)
{
    switch (level) {
    case Error: return "Error";
    case Warning: return "Warning";
    case Notice: return "Notice";
    case Info: return "Info ";
    case Debug: return "Debug";
    default: return "???";
    }
}

void Log::write(int level, const std::string& message, bool flush)
{
    if (level > threshold)
        return;
    if (auto log = instance())
        log->deliver(level, message, flush);
}

void Log::writeFormat(int level, const boost::format& f) noexcept
{
    if (!exists())
        return;
    try {
        write(level, f.str(), false);
    } catch (...) {
    }
}

void Log::addWriter(std::shared_ptr<Writer> writer)
{
    writers = std::make_shared<Node>(Node { std::move(writer), writers });
}

void Log::deliver(int level, const std::string& message, bool flush) noexcept
{
    if (level > threshold)
        return;
    try {
        for (auto node = writers; node; node = node->next) {
            node->writer->write(level, message);
            if (flush)
                node->writer->flush();
        }
    } catch (...) {
    }
}

FileLog::FileLog(const std::wstring& path, bool append)
    : startTicks(nowTicks())
{
    const std::string narrow = boost::filesystem::path(path).string();
    stream = std::fopen(narrow.c_str(), append ? "ab" : "wb");
    if (!stream)
        throw std::runtime_error("Cannot open " + narrow + " in write mode");
}

FileLog::~FileLog()
{
    if (stream)
        std::fclose(stream);
}

std::string FileLog::formatElapsed(long long ticks)
{
    if (ticks < 0)
        ticks = 0;
    const auto elapsed = static_cast<unsigned long long>(ticks);
    const unsigned long long hours = elapsed / 36'000'000'000ULL;
    const auto minutes = static_cast<unsigned>(elapsed / 600'000'000ULL - hours * 60);
    const auto seconds = static_cast<unsigned>(elapsed / 10'000'000ULL - (elapsed / 600'000'000ULL) * 60);
    const auto millis = static_cast<unsigned>(elapsed / 10'000ULL - (elapsed / 10'000'000ULL) * 1000);
    char text[20];
    std::snprintf(text, sizeof text, "%02llu:%02u:%02u.%03u", hours, minutes, seconds, millis);
    return text;
}

void FileLog::write(int level, const std::string& message)
{
    const std::string time = formatElapsed(nowTicks() - startTicks);
    std::lock_guard lock(mutex);
    std::fputs(time.c_str(), stream);
    std::fputs(" [", stream);
    std::fputs(Log::levelName(level), stream);
    std::fputs("] ", stream);
    std::fwrite(message.data(), 1, message.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void FileLog::flush()
{
    std::lock_guard lock(mutex);
    std::fflush(stream);
}

void ConsoleLog::write(int level, const std::string& message)
{
    const QMessageLogContext context;
    const QString text = QString::fromUtf8(message);
    switch (level) {
    case Log::Error: qt_message_output(QtCriticalMsg, context, text); break;
    case Log::Warning: qt_message_output(QtWarningMsg, context, text); break;
    case Log::Notice:
    case Log::Info: qt_message_output(QtInfoMsg, context, text); break;
    case Log::Debug: qt_message_output(QtDebugMsg, context, text); break;
    default: break;
    }
}

void addFileLog(const std::shared_ptr<Log>& log, const std::string& fileName, bool append)
{
    log->addWriter(std::make_shared<FileLog>(boost::filesystem::path(fileName).wstring(), append));
}

QtMessageHandler previousMessageHandler = nullptr;

void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    int level = -1;
    switch (type) {
    case QtWarningMsg: level = Log::Warning; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = Log::Error; break;
    case QtInfoMsg: level = Log::Info; break;
    default: break;
    }
    if (previousMessageHandler)
        previousMessageHandler(type, context, text);
    if (level < 0 || !Log::exists())
        return;
    const QString line = QStringLiteral("%1:%2 %3: %4")
                             .arg(QString::fromUtf8(context.file ? context.file : ""), QString::number(context.line),
                                 QString::fromUtf8(context.function ? context.function : ""), text);
    Log::write(level, line.toStdString(), false);
}

namespace {
const std::string* libraryPrefix = nullptr;

std::string prefixed(const char* text)
{
    return (libraryPrefix ? *libraryPrefix : std::string("[libbrevano] ")) + (text ? text : "");
}
} // namespace

void libraryDebugSink(const char* text)
{
    Log::debug(prefixed(text));
}
void libraryWarningSink(const char* text)
{
    Log::warning(prefixed(text));
}
void libraryErrorSink(const char* text)
{
    Log::error(prefixed(text));
}

void installLibrarySinks()
{
    static const std::string prefix = "[libbrevano] ";
    libraryPrefix = &prefix;
    brevano_log_set_debug_handler(&libraryDebugSink);
    brevano_log_set_warning_handler(&libraryWarningSink);
    brevano_log_set_error_handler(&libraryErrorSink);
}
