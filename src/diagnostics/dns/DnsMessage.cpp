#include "diagnostics/dns/DnsMessage.h"

namespace dns {

namespace {

constexpr std::size_t maxNameLength = 255; // on the wire, with the length bytes and the root
constexpr std::uint8_t pointerBits = 0xc0;

} // namespace

std::string joinLabels(const Labels& labels)
{
    std::string text;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (i)
            text.push_back('.');
        text.append(labels[i]);
    }
    return text;
}

std::optional<std::uint8_t> MessageReader::u8(std::size_t offset) const
{
    if (offset >= bytes.size())
        return std::nullopt;
    return bytes[offset];
}

std::optional<std::uint16_t> MessageReader::u16(std::size_t offset) const
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return std::nullopt;
    return static_cast<std::uint16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

std::optional<std::uint32_t> MessageReader::u32(std::size_t offset) const
{
    const auto high = u16(offset);
    const auto low = u16(offset + 2);
    if (!high || !low)
        return std::nullopt;
    return (std::uint32_t(*high) << 16) | *low;
}

std::optional<Header> MessageReader::header() const
{
    if (bytes.size() < headerSize)
        return std::nullopt;
    Header h;
    h.id = *u16(0);
    h.flags = *u16(2);
    h.questions = *u16(4);
    h.answers = *u16(6);
    h.authorities = *u16(8);
    h.additionals = *u16(10);
    return h;
}

std::optional<std::size_t> MessageReader::name(std::size_t offset, Labels& labels) const
{
    labels.clear();
    std::optional<std::size_t> after;
    std::size_t position = offset;
    // Where the labels read so far began: a pointer must lead before it, so each jump goes
    // strictly backwards and the walk ends.
    std::size_t lowest = offset;
    std::size_t length = 1; // the root's zero byte
    for (;;) {
        const auto size = u8(position);
        if (!size)
            return std::nullopt;
        if ((*size & pointerBits) == pointerBits) {
            const auto pointer = u16(position);
            if (!pointer)
                return std::nullopt;
            const std::size_t target = *pointer & 0x3fff;
            if (target >= lowest)
                return std::nullopt;
            if (!after)
                after = position + 2;
            position = target;
            lowest = target;
            continue;
        }
        if ((*size & pointerBits) != 0)
            return std::nullopt; // the reserved 01 and 10 label kinds
        if (*size == 0)
            break;
        length += 1 + *size;
        if (length > maxNameLength || position + 1 + *size > bytes.size())
            return std::nullopt;
        labels.emplace_back(reinterpret_cast<const char*>(bytes.data() + position + 1), *size);
        position += 1 + *size;
    }
    return after ? *after : position + 1;
}

std::optional<std::size_t> MessageReader::skipName(std::size_t offset) const
{
    Labels scratch;
    return name(offset, scratch);
}

std::optional<Question> MessageReader::question(std::size_t offset) const
{
    Question q;
    const auto end = name(offset, q.name);
    if (!end)
        return std::nullopt;
    const auto type = u16(*end);
    const auto klass = u16(*end + 2);
    if (!type || !klass)
        return std::nullopt;
    q.type = *type;
    q.klass = *klass;
    q.end = *end + 4;
    return q;
}

std::optional<ResourceRecord> MessageReader::record(std::size_t offset) const
{
    const auto fixed = skipName(offset);
    if (!fixed)
        return std::nullopt;
    const auto type = u16(*fixed);
    const auto klass = u16(*fixed + 2);
    const auto ttl = u32(*fixed + 4);
    const auto length = u16(*fixed + 8);
    if (!type || !klass || !ttl || !length)
        return std::nullopt;
    ResourceRecord r;
    r.start = offset;
    r.type = *type;
    r.klass = *klass;
    r.ttl = *ttl;
    r.data = *fixed + 10;
    r.dataLength = *length;
    if (r.data > bytes.size() || bytes.size() - r.data < r.dataLength)
        return std::nullopt;
    r.end = r.data + r.dataLength;
    return r;
}

MessageWriter& MessageWriter::header(const Header& h)
{
    appendU16(h.id);
    appendU16(h.flags);
    appendU16(h.questions);
    appendU16(h.answers);
    appendU16(h.authorities);
    appendU16(h.additionals);
    return *this;
}

MessageWriter& MessageWriter::question(std::string_view dottedName, std::uint16_t type, std::uint16_t klass)
{
    appendName(dottedName);
    appendU16(type);
    appendU16(klass);
    return *this;
}

MessageWriter& MessageWriter::record(std::uint16_t nameOffset, std::uint16_t type, std::uint16_t klass,
    std::uint32_t ttl, std::span<const std::uint8_t> data)
{
    appendU16(static_cast<std::uint16_t>(0xc000 | (nameOffset & 0x3fff)));
    appendU16(type);
    appendU16(klass);
    appendU32(ttl);
    appendU16(static_cast<std::uint16_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return *this;
}

MessageWriter& MessageWriter::record(std::string_view dottedName, std::uint16_t type, std::uint16_t klass,
    std::uint32_t ttl, std::span<const std::uint8_t> data)
{
    appendName(dottedName);
    appendU16(type);
    appendU16(klass);
    appendU32(ttl);
    appendU16(static_cast<std::uint16_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return *this;
}

MessageWriter& MessageWriter::raw(std::span<const std::uint8_t> data)
{
    out.insert(out.end(), data.begin(), data.end());
    return *this;
}

void MessageWriter::putU16(std::span<std::uint8_t> message, std::size_t offset, std::uint16_t value)
{
    if (offset <= message.size() && message.size() - offset >= 2) {
        message[offset] = static_cast<std::uint8_t>(value >> 8);
        message[offset + 1] = static_cast<std::uint8_t>(value);
    }
}

void MessageWriter::appendU16(std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void MessageWriter::appendU32(std::uint32_t value)
{
    appendU16(static_cast<std::uint16_t>(value >> 16));
    appendU16(static_cast<std::uint16_t>(value));
}

void MessageWriter::appendName(std::string_view dottedName)
{
    while (!dottedName.empty()) {
        const auto dot = dottedName.find('.');
        auto label = dottedName.substr(0, dot);
        if (label.size() > 63)
            label = label.substr(0, 63);
        if (!label.empty()) {
            out.push_back(static_cast<std::uint8_t>(label.size()));
            out.insert(out.end(), label.begin(), label.end());
        }
        if (dot == std::string_view::npos)
            break;
        dottedName.remove_prefix(dot + 1);
    }
    out.push_back(0);
}

std::vector<std::uint8_t> makeQuery(std::uint16_t id, std::string_view dottedName, std::uint16_t type)
{
    Header h;
    h.id = id;
    h.flags = 0x0100; // recursion desired
    h.questions = 1;
    return MessageWriter().header(h).question(dottedName, type).take();
}

} // namespace dns
