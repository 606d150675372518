#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace win {

// A GUID as the system's interfaces pass one: sixteen bytes.
struct Guid {
    std::array<std::uint8_t, 16> bytes {};

    bool operator==(const Guid&) const = default;
    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", lower case.
    std::string text() const;
    // The text with or without braces, either case; nothing when it is no GUID.
    static std::optional<Guid> parse(const std::string& text);
};

} // namespace win
