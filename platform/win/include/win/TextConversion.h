#pragma once

#include <string>

namespace win {

// Wide strings hold one code point per character here. Invalid input (a broken UTF-8 sequence,
// a surrogate or a value past U+10FFFF) becomes U+FFFD, so a text always converts.
std::string utf8FromWide(const std::wstring& text);
std::wstring wideFromUtf8(const std::string& text);

} // namespace win
