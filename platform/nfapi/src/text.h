#pragma once

#include <string>

namespace nfapi::detail {

// UTF-8 to UTF-16 and to the system's wide characters; bytes that do not decode become U+FFFD.
std::u16string utf8ToUtf16(const std::string& text);
std::wstring utf8ToWide(const std::string& text);

} // namespace nfapi::detail
