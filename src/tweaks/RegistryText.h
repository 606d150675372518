#pragma once

#include <string>

namespace tweaks {

// A registry name or text for the log, one byte a character (the keys these tweaks read are ASCII).
inline std::string narrow(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += static_cast<char>(c & 0xff);
    return out;
}

} // namespace tweaks
