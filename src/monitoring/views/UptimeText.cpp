/*
 * Splits a count of seconds by division and remainder, zero-padding each clock field to two
 * digits: 90061 gives "1 days, 01:01:01".
 */
#include "monitoring/views/UptimeText.h"

QString formatUptime(std::int64_t seconds)
{
    QString text;
    if (seconds / 86400 > 0)
        text = QStringLiteral("%1 days, ").arg(seconds / 86400);
    const auto two = [](std::int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return text + two((seconds % 86400) / 3600) + QLatin1Char(':') + two((seconds % 3600) / 60) + QLatin1Char(':')
        + two(seconds % 60);
}
