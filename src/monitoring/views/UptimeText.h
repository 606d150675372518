#pragma once

#include <QString>

#include <cstdint>

// How long a connection or route has lasted: "[<days> days, ]HH:MM:SS" ("days" also for one).
QString formatUptime(std::int64_t seconds);
