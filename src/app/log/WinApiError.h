#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// Raised after a failed system call. It takes the calling thread's last error first (errno on
// this machine), before anything else can change it, and carries it as the code.
class WinApiError : public std::runtime_error {
public:
    explicit WinApiError(const std::string& message);
    WinApiError(const std::string& message, std::uint32_t code);

    std::uint32_t code;
};
