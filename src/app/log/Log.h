#pragma once

#include <boost/format.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include <QtGlobal>

// The process-wide optional log. It exists only when the command line asks for one; code logs
// with LOG (below), which tests Log::exists() before it builds a text, so the common path costs
// one test. Any thread may log. The writer list is fixed once start-up has added the writers, so
// delivery takes no lock; each writer guards itself.
class Log {
public:
    enum Level : int { Error = 0, Warning = 1, Notice = 2, Info = 3, Debug = 4 };

    class Writer {
    public:
        virtual ~Writer() = default;
        virtual void write(int level, const std::string& message) = 0;
        virtual void flush() { }
    };

    // Messages above this level are dropped before any writer sees them. Never changed at run time.
    static int threshold;

    static std::shared_ptr<Log> create();
    // The existing log, or a new one when none exists yet.
    static std::shared_ptr<Log> obtain();
    static bool exists();
    static std::shared_ptr<Log> instance();

    static const char* levelName(int level);

    // Entry points of the process-wide log; they never throw.
    static void write(int level, const std::string& message, bool flush = false);
    static void error(const std::string& message, bool flush = false) { write(Error, message, flush); }
    static void warning(const std::string& message, bool flush = false) { write(Warning, message, flush); }
    static void notice(const std::string& message, bool flush = false) { write(Notice, message, flush); }
    static void info(const std::string& message, bool flush = false) { write(Info, message, flush); }
    static void debug(const std::string& message, bool flush = false) { write(Debug, message, flush); }
    static void error(const boost::format& f) { writeFormat(Error, f); }
    static void warning(const boost::format& f) { writeFormat(Warning, f); }
    static void notice(const boost::format& f) { writeFormat(Notice, f); }
    static void info(const boost::format& f) { writeFormat(Info, f); }
    static void debug(const boost::format& f) { writeFormat(Debug, f); }

    // Puts the writer in front of those added before: messages reach writers in reverse order
    // of addition. Only start-up calls this, before other threads log.
    void addWriter(std::shared_ptr<Writer> writer);

    // Hands one message to every writer of this log. A throwing writer ends this message's
    // delivery; the exception is dropped.
    void deliver(int level, const std::string& message, bool flush) noexcept;

private:
    struct Node {
        std::shared_ptr<Writer> writer;
        std::shared_ptr<Node> next;
    };
    static void writeFormat(int level, const boost::format& f) noexcept;

    std::shared_ptr<Node> writers;
};

// The one way to log: LOG(level, message[, flush]) with a level of Log (error, warning, notice,
// info, debug) writes the message when the process-wide log exists, and only then builds it:
//
//     LOG(info, "[Proxy] Local server started");
//     LOG(debug, makeFormat("[Connection #%1%] closed after %2% ms") % id % elapsed);
#define LOG(level, ...)                                                                                                \
    do {                                                                                                               \
        if (Log::exists())                                                                                             \
            Log::level(__VA_ARGS__);                                                                                   \
    } while (false)

// "%1%"-style template with every error bit off, so a wrong template never raises.
inline boost::format makeFormat(const std::string& text)
{
    boost::format f(text);
    f.exceptions(boost::io::no_error_bits);
    return f;
}

// Writes lines "hh:mm:ss.mmm [Level] message" to a file; each line is flushed at its end.
class FileLog final : public Log::Writer {
public:
    FileLog(const std::wstring& path, bool append);
    ~FileLog() override;
    void write(int level, const std::string& message) override;
    void flush() override;

    // The time text of a line: elapsed 100-ns ticks as "%02llu:%02u:%02u.%03u".
    static std::string formatElapsed(long long ticks);

private:
    long long startTicks;
    std::FILE* stream = nullptr;
    std::mutex mutex;
};

// Hands messages to Qt's message output.
class ConsoleLog final : public Log::Writer {
public:
    void write(int level, const std::string& message) override;
};

void addFileLog(const std::shared_ptr<Log>& log, const std::string& fileName, bool append);

// Qt message handler that also feeds warnings and errors into the log.
void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text);
extern QtMessageHandler previousMessageHandler;

// Sinks handed to the routing library.
void libraryDebugSink(const char* text);
void libraryWarningSink(const char* text);
void libraryErrorSink(const char* text);
// Builds the "[libbrevano] " prefix once and installs the three sinks.
void installLibrarySinks();
