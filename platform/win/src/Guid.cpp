#include <win/Guid.h>

#include <cctype>
#include <cstdio>

namespace win {

std::string Guid::text() const
{
    char out[39];
    std::snprintf(out, sizeof out, "{%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x}", bytes[0],
        bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10], bytes[11],
        bytes[12], bytes[13], bytes[14], bytes[15]);
    return out;
}

std::optional<Guid> Guid::parse(const std::string& text)
{
    std::string body = text;
    if (body.size() == 38 && body.front() == '{' && body.back() == '}')
        body = body.substr(1, 36);
    if (body.size() != 36)
        return std::nullopt;
    Guid guid;
    std::size_t at = 0;
    for (std::size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (body[i] != '-')
                return std::nullopt;
            ++i;
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(body[i]))
            || !std::isxdigit(static_cast<unsigned char>(body[i + 1])))
            return std::nullopt;
        guid.bytes[at++] = static_cast<std::uint8_t>(std::stoi(body.substr(i, 2), nullptr, 16));
        i += 2;
    }
    return guid;
}

} // namespace win
