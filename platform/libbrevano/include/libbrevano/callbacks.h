#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// Process-wide callbacks the program assigns and the library calls, from any of its threads,
// when the web service reports an alert, an expired authentication or an expired password.
// A null entry drops the event. Assigning and calling are atomic.
// An alert: its time in seconds since 1970 and its script's UTF-8 bytes, read only during the call.
using brevano_alert_callback = void (*)(std::int64_t time, const char* script, std::size_t length);
using brevano_event_callback = void (*)();

extern std::atomic<brevano_alert_callback> brevano_webservice_on_alert_received;
extern std::atomic<brevano_event_callback> brevano_webservice_on_authentication_expired;
extern std::atomic<brevano_event_callback> brevano_webservice_on_password_expired;
