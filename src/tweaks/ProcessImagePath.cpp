#include "tweaks/ProcessImagePath.h"

#include <win/process.h>


std::wstring wideFromUtf8(const std::string& text)
{
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 0;
        char32_t code = length == 1 ? lead : length == 2 ? (lead & 0x1f) : length == 3 ? (lead & 0x0f) : (lead & 0x07);
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            code = (code << 6) | (next & 0x3f);
        }
        if (!valid || code > 0x10ffff) {
            result.push_back(wchar_t(0xfffd));
            ++i;
            continue;
        }
        result.push_back(wchar_t(code));
        i += static_cast<std::size_t>(length);
    }
    return result;
}

std::wstring processImagePath(std::uint32_t processId)
{
    if (processId == 0)
        return {};
    std::string path;
    if (win::processImagePath(processId, path) != 0)
        return {};
    return wideFromUtf8(path);
}

int processSnapshot(std::vector<std::uint32_t>& processIds)
{
    processIds.clear();
    std::vector<win::ProcessEntry> entries;
    if (const int error = win::listProcesses(entries))
        return error;
    for (const auto& entry : entries)
        processIds.push_back(entry.pid);
    return 0;
}
