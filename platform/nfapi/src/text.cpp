#include "text.h"

#include <cstdint>
#include <vector>

namespace nfapi::detail {

namespace {

std::vector<char32_t> decode(const std::string& text)
{
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = std::uint8_t(text[i]);
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : -1;
        char32_t point = extra == 0 ? lead : extra == 1 ? lead & 0x1f : extra == 2 ? lead & 0x0f : lead & 0x07;
        bool valid = extra >= 0 && i + std::size_t(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = std::uint8_t(text[i + std::size_t(k)]);
            valid = (next >> 6) == 2;
            point = (point << 6) | (next & 0x3f);
        }
        if (!valid || point > 0x10ffff) {
            points.push_back(0xfffd);
            ++i;
            continue;
        }
        points.push_back(point);
        i += std::size_t(extra) + 1;
    }
    return points;
}

} // namespace

std::u16string utf8ToUtf16(const std::string& text)
{
    std::u16string result;
    for (const char32_t point : decode(text)) {
        if (point < 0x10000) {
            result.push_back(char16_t(point));
        } else {
            result.push_back(char16_t(0xd800 + ((point - 0x10000) >> 10)));
            result.push_back(char16_t(0xdc00 + ((point - 0x10000) & 0x3ff)));
        }
    }
    return result;
}

std::wstring utf8ToWide(const std::string& text)
{
    std::wstring result;
    for (const char32_t point : decode(text))
        result.push_back(wchar_t(point));
    return result;
}

} // namespace nfapi::detail
