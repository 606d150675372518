#pragma once

// Every warning and error Qt writes while it lives, the QML engine's among them (which reach no
// log), whatever its text, each passed on to the handler before it. A program whose terminal
// says only what its user needs writes none: a test keeps one across what it drives and expects
// `seen` to stay empty, its failure naming each message (the application tests' fixture keeps
// one from the application's making to its end). One at a time; any thread.
#include <QMessageLogContext>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <mutex>

namespace testsupport {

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

    // Those whose text ends with none of `expected`.
    static QStringList seenBut(const QStringList& expected)
    {
        QStringList left;
        for (const QString& message : seen()) {
            const auto isExpected = [&message](const QString& end) { return message.endsWith(end); };
            if (std::none_of(expected.cbegin(), expected.cend(), isExpected))
                left << message;
        }
        return left;
    }

    // What the offscreen platform says of every window with size limits (it cannot pass them on)
    // and of a tray icon (it has no tray): nothing of the program's.
    static bool isOffscreenPlatformNote(const QString& message)
    {
        return message == QLatin1String("This plugin does not support propagateSizeHints()")
            || message
            == QLatin1String(
                "QObject::connect: No such signal QPlatformNativeInterface::systemTrayWindowChanged(QScreen*)");
    }

private:
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        const char* kind = type == QtWarningMsg ? "warning" : type == QtCriticalMsg ? "critical" : "fatal";
        if ((type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
            && !isOffscreenPlatformNote(message)) {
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

} // namespace testsupport
