#pragma once

// The library logs through three handlers, one per severity. Each receives a zero-terminated
// UTF-8 text valid during the call, on whatever thread the library logs from. A null handler
// (the default) drops that severity.
extern "C" {
typedef void (*brevano_log_handler)(const char* text);

void brevano_log_set_debug_handler(brevano_log_handler handler);
void brevano_log_set_warning_handler(brevano_log_handler handler);
void brevano_log_set_error_handler(brevano_log_handler handler);
}

namespace libbrevano::log {
// Used inside the library to reach the installed handlers.
void debug(const char* text);
void warning(const char* text);
void error(const char* text);
} // namespace libbrevano::log
