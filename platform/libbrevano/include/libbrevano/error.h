#pragma once

#include <optional>
#include <string>
#include <utility>

namespace libbrevano {

// Result of a library call: no text means success.
class Error {
public:
    Error() = default;
    explicit Error(std::string message)
        : text(std::move(message))
    {
    }

    explicit operator bool() const { return text.has_value(); }
    bool ok() const { return !text.has_value(); }
    const std::string& message() const
    {
        static const std::string empty;
        return text ? *text : empty;
    }

private:
    std::optional<std::string> text;
};

} // namespace libbrevano

extern "C" {
// The text of a numeric library error code; never null.
const char* brevano_get_error_string(int code);
}
