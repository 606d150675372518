/*
 * Hands the library's messages to handlers the host installs, one atomic pointer per severity; a
 * message whose handler is null is dropped. The handler runs on the thread that logs, before the
 * log call returns.
 */
#include <libbrevano/log.h>

#include <atomic>

namespace {
std::atomic<brevano_log_handler> debugHandler { nullptr };
std::atomic<brevano_log_handler> warningHandler { nullptr };
std::atomic<brevano_log_handler> errorHandler { nullptr };

void call(const std::atomic<brevano_log_handler>& handler, const char* text)
{
    // One load serves both the test and the call, so a concurrent reset to null cannot come
    // between them. Null text reaches the handler as an empty string.
    if (auto h = handler.load(std::memory_order_acquire))
        h(text ? text : "");
}
} // namespace

extern "C" {
void brevano_log_set_debug_handler(brevano_log_handler handler)
{
    debugHandler.store(handler);
}
void brevano_log_set_warning_handler(brevano_log_handler handler)
{
    warningHandler.store(handler);
}
void brevano_log_set_error_handler(brevano_log_handler handler)
{
    errorHandler.store(handler);
}
}

namespace libbrevano::log {
void debug(const char* text)
{
    call(debugHandler, text);
}
void warning(const char* text)
{
    call(warningHandler, text);
}
void error(const char* text)
{
    call(errorHandler, text);
}
} // namespace libbrevano::log
