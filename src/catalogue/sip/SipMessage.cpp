#include "catalogue/sip/SipMessage.h"

#include "app/log/Log.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr std::string_view crlf = "\r\n";

// Space, CR and LF: what ends a token.
constexpr std::array<bool, 256> sipDelimiters = [] {
    std::array<bool, 256> table {};
    table[static_cast<unsigned char>(' ')] = true;
    table[static_cast<unsigned char>('\r')] = true;
    table[static_cast<unsigned char>('\n')] = true;
    return table;
}();

// The bytes from `start` up to the first delimiter or the end; empty past the end.
std::string_view sipToken(std::string_view text, std::size_t start)
{
    if (start >= text.size())
        return {};
    std::size_t end = start;
    while (end < text.size() && !sipDelimiters[static_cast<unsigned char>(text[end])])
        ++end;
    return text.substr(start, end - start);
}

constexpr std::string_view sipTrimmed = " \r\n";

std::string_view sipTrimRight(std::string_view text)
{
    const auto last = text.find_last_not_of(sipTrimmed);
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

std::string_view sipTrim(std::string_view text)
{
    const auto first = text.find_first_not_of(sipTrimmed);
    return first == std::string_view::npos ? std::string_view() : sipTrimRight(text.substr(first));
}

constexpr std::array<std::string_view, 14> sipMethodTokens { "INVITE", "ACK", "BYE", "CANCEL", "REGISTER", "OPTIONS",
    "PRACK", "SUBSCRIBE", "NOTIFY", "PUBLISH", "INFO", "REFER", "MESSAGE", "UPDATE" };

// Decimal digits only (leading zeros allowed), at most 65535.
std::optional<std::uint16_t> sipDigits(std::string_view token)
{
    if (token.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
        if (value > 65535)
            return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

bool isRequestLine(std::string_view payload)
{
    const auto firstSpace = payload.find(' ');
    if (firstSpace == std::string_view::npos)
        return false;
    const auto uri = payload.substr(firstSpace + 1);
    if (!uri.starts_with("sip:"))
        return false;
    const auto secondSpace = uri.find(' ');
    return secondSpace != std::string_view::npos && uri.substr(secondSpace + 1).starts_with("SIP/");
}

} // namespace

SipMessage SipMessage::parse(std::string_view payload)
{
    SipMessage message;
    message.text = payload;
    const auto token = sipToken(payload, 0);
    for (std::size_t i = 0; i < sipMethodTokens.size(); ++i) {
        if (token != sipMethodTokens[i])
            continue;
        if (!payload.empty() && isRequestLine(payload)) {
            message.method = static_cast<SipMethod>(i);
            message.method_token = token;
            return message;
        }
        break;
    }
    if (!payload.starts_with("SIP/"))
        return message;
    const auto space = payload.find(' ');
    if (space == std::string_view::npos)
        return message;
    message.status_code = sipDigits(sipToken(payload, space + 1));
    return message;
}

std::string_view SipMessage::first_line() const
{
    const auto end = text.size() < 2 ? std::string_view::npos : text.find(crlf);
    return end == std::string_view::npos ? text : text.substr(0, end);
}

std::string_view SipMessage::header(std::string_view name) const
{
    std::size_t position = 0; // start of the current line; the start line is never a header
    for (;;) {
        const auto end = text.find(crlf, position);
        if (end == std::string_view::npos)
            return {};
        position = end + crlf.size();
        if (text.size() - position < 2)
            return {};
        const auto rest = text.substr(position);
        if (rest.starts_with(crlf))
            return {}; // the empty line ends the headers
        const auto line = rest.substr(0, rest.find(crlf));
        if (name.empty() || !line.starts_with(name))
            continue;
        const auto colon = line.find(':');
        const auto key = sipTrimRight(colon == std::string_view::npos ? line : line.substr(0, colon));
        if (key != name)
            continue;
        return colon == std::string_view::npos ? std::string_view() : sipTrim(line.substr(colon + 1));
    }
}

std::string_view SipMessage::body() const
{
    if (text.size() < 4)
        return {};
    const auto blank = text.find("\r\n\r\n");
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 4);
}

std::string_view sdp_line_value(std::string_view body, char type)
{
    std::size_t position = 0;
    for (;;) {
        const auto end = body.find(crlf, position);
        const auto line
            = body.substr(position, end == std::string_view::npos ? std::string_view::npos : end - position);
        if (!line.empty() && line.front() == type) {
            if (line.size() < 2)
                throw std::out_of_range("SDP line of type '" + std::string(1, type) + "' has no value");
            return sipTrimRight(line.substr(2));
        }
        if (end == std::string_view::npos)
            return {};
        position = end + crlf.size();
    }
}

std::optional<SdpConnection> sdp_connection(std::string_view body)
{
    try {
        const auto value = sdp_line_value(body, 'c');
        if (value.empty())
            throw std::runtime_error("No net type found");
        SdpConnection connection;
        connection.net_type = sipToken(value, 0);
        const auto first = value.find(' ');
        if (first == std::string_view::npos)
            throw std::runtime_error("No address type found");
        connection.address_type = sipToken(value, first + 1);
        const auto second = value.find(' ', first + 1);
        if (second == std::string_view::npos)
            throw std::runtime_error("No connection address found");
        connection.address = sipToken(value, second + 1);
        return connection;
    } catch (const std::exception& e) {
        LOG(error, std::string("Error: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::string_view> sdp_media_port(std::string_view body)
{
    try {
        const auto value = sdp_line_value(body, 'm');
        if (value.empty())
            throw std::runtime_error("No media description found");
        const auto space = value.find(' ');
        if (space == std::string_view::npos)
            throw std::runtime_error("No port found");
        return sipToken(value, space + 1);
    } catch (const std::exception& e) {
        LOG(error, std::string("Error: ") + e.what());
        return std::nullopt;
    }
}

std::optional<std::uint16_t> sdp_port_number(std::string_view token)
{
    if (token.size() > 5)
        return std::nullopt;
    const auto port = sipDigits(token);
    return port && *port != 0 ? port : std::nullopt;
}
