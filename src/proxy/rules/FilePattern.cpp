#include "proxy/rules/FilePattern.h"

#include <algorithm>
#include <stdexcept>

namespace {
// Each UTF-16 code unit as its low byte, as the capture code narrows process names.
std::string lowBytes(std::u16string_view text)
{
    std::string narrow(text.size(), '\0');
    std::transform(text.begin(), text.end(), narrow.begin(), [](char16_t c) { return static_cast<char>(c & 0xFF); });
    return narrow;
}
} // namespace

FilePattern::FilePattern(std::u16string&& text)
{
    assign(std::move(text));
}

FilePattern::FilePattern(const std::u16string& text)
{
    assign(text);
}

void FilePattern::assign(std::u16string text)
{
    const auto stars = std::count(text.begin(), text.end(), u'*');
    if (stars > 1)
        throw std::logic_error("Multiple asterisk (*) is not supported: " + lowBytes(text));
    pattern = std::move(text);
    if (stars == 0) {
        prefixLength = pattern.size();
        suffixStart = pattern.size();
    } else {
        prefixLength = pattern.find(u'*');
        suffixStart = prefixLength + 1;
    }
}

bool FilePattern::matches(std::u16string_view name) const
{
    return name.starts_with(prefix()) && name.ends_with(suffix());
}
