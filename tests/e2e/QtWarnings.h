#pragma once

// Every warning and error Qt writes while it lives, the QML engine's among them (which reach no
// log), whatever its text, each passed on to the handler before it. A program whose terminal
// says only what its user needs writes none: a test keeps one across what it drives and expects
// `seen` to stay empty, its failure naming each message. Any thread.
#include <QMessageLogContext>
#include <QStringList>
#include <QtGlobal>

#include <mutex>
#include <string>

namespace lifecycletest {

class QtWarnings {
public:
    QtWarnings()
    {
        const std::lock_guard lock(mutex);
        kept.clear();
        previous = qInstallMessageHandler(keep);
    }
    ~QtWarnings() { qInstallMessageHandler(previous); }
    QtWarnings(const QtWarnings&) = delete;
    QtWarnings& operator=(const QtWarnings&) = delete;

    // Each message as "<kind> (<category>): <text>", in the order written.
    static QStringList seen()
    {
        const std::lock_guard lock(mutex);
        return kept;
    }

    // For a failure message: one message a line.
    static std::string listed() { return seen().join(QLatin1Char('\n')).toStdString(); }

private:
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const char* kind = type == QtWarningMsg ? "warning" : type == QtCriticalMsg ? "critical" : "fatal";
        if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
            const std::lock_guard lock(mutex);
            kept << QStringLiteral("%1 (%2): %3")
                        .arg(QLatin1String(kind), QLatin1String(context.category ? context.category : "default"),
                            message);
        }
        if (previous)
            previous(type, context, message);
    }

    static inline std::mutex mutex;
    static inline QtMessageHandler previous = nullptr;
    static inline QStringList kept;
};

} // namespace lifecycletest
