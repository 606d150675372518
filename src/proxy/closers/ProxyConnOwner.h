#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The process a connection belongs to. Made once by the owner lookup and never changed after,
// so any thread may read a record it holds; always held by shared pointer.
struct ProxyConnOwner {
    std::uint32_t processId = 0;
    // Lower-cased module file name; empty when unknown, and always empty for the client itself.
    std::wstring processName;
    // When the record was read; the owner cache measures its freshness from it.
    std::chrono::steady_clock::time_point time = std::chrono::steady_clock::now();
};

// Each wide character's low byte: process names in log lines.
inline std::string narrowString(const std::wstring& text)
{
    std::string result;
    result.reserve(text.size());
    for (const wchar_t c : text)
        result.push_back(static_cast<char>(c));
    return result;
}
