/*
 * Prints timed start-up marks. begin() restarts the one shared clock and note() reads it, so a
 * mark noted before begin() shows 0.0 ms.
 */
#include "app/log/StartStages.h"

#include <QElapsedTimer>

Q_LOGGING_CATEGORY(startStages, "brevano.start", QtWarningMsg)

namespace {
QElapsedTimer& startClock()
{
    static QElapsedTimer started;
    return started;
}
} // namespace

namespace startstages {

void begin()
{
    startClock().start();
}

void note(const char* stage)
{
    if (!startStages().isInfoEnabled())
        return;
    // Nanoseconds to milliseconds: 12345678 ns prints as 12.3 ms.
    const double ms = startClock().isValid() ? static_cast<double>(startClock().nsecsElapsed()) / 1e6 : 0.0;
    qCInfo(startStages, "[Start] %s at %.1f ms", stage, ms);
}

} // namespace startstages
