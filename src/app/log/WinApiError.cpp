/*
 * Builds the text of a failed call's exception by appending the code: "open failed" with code 2
 * reads "open failed (error 2)".
 */
#include "app/log/WinApiError.h"

#include <cerrno>

namespace {
std::uint32_t lastError()
{
    return static_cast<std::uint32_t>(errno);
}
} // namespace

WinApiError::WinApiError(const std::string& message)
    : WinApiError(message, lastError())
{
}

WinApiError::WinApiError(const std::string& message, std::uint32_t code)
    : std::runtime_error(message + " (error " + std::to_string(code) + ")")
    , code(code)
{
}
