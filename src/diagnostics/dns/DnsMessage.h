#pragma once

#include <boost/container/small_vector.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reading and writing DNS messages (RFC 1035) from untrusted bytes. Every read is checked
// against the message's end; a read that does not fit gives none instead of a value. Names are
// read with and without compression pointers; a pointer must point before the label that holds
// it, so a message cannot make the reader loop. No allocation for names of up to six labels.
namespace dns {

constexpr std::size_t headerSize = 12;
constexpr std::uint16_t typeA = 1;
constexpr std::uint16_t typeCname = 5;
constexpr std::uint16_t typeAaaa = 28;
constexpr std::uint16_t classIn = 1;
constexpr std::uint16_t rcodeNoError = 0;
constexpr std::uint16_t rcodeNameError = 3;

// The labels of a name, in message order (left to right); they view the message's bytes.
using Labels = boost::container::small_vector<std::string_view, 6>;

// The labels joined with dots, for log lines.
std::string joinLabels(const Labels& labels);

struct Header {
    std::uint16_t id = 0;
    std::uint16_t flags = 0; // QR, opcode, AA, TC, RD, RA, Z, RCODE as on the wire
    std::uint16_t questions = 0;
    std::uint16_t answers = 0;
    std::uint16_t authorities = 0;
    std::uint16_t additionals = 0;

    bool isResponse() const { return (flags & 0x8000) != 0; }
    std::uint8_t opcode() const { return static_cast<std::uint8_t>((flags >> 11) & 0x0f); }
};

struct Question {
    Labels name;
    std::uint16_t type = 0;
    std::uint16_t klass = 0;
    std::size_t end = 0; // offset of the byte after the question
};

struct ResourceRecord {
    std::size_t start = 0;
    std::uint16_t type = 0;
    std::uint16_t klass = 0;
    std::uint32_t ttl = 0;
    std::size_t data = 0; // offset of the record's data
    std::uint16_t dataLength = 0;
    std::size_t end = 0; // offset of the next record
};

class MessageReader {
public:
    explicit MessageReader(std::span<const std::uint8_t> message)
        : bytes(message)
    {
    }

    std::size_t size() const { return bytes.size(); }
    std::optional<std::uint8_t> u8(std::size_t offset) const;
    std::optional<std::uint16_t> u16(std::size_t offset) const;
    std::optional<std::uint32_t> u32(std::size_t offset) const;

    std::optional<Header> header() const;
    // The name at `offset` into `labels` (cleared first); the offset after the name where it
    // starts (after the first pointer when it is compressed). None for a name that runs past the
    // end, points forwards or at itself, uses the reserved label kinds, or is longer than 255.
    std::optional<std::size_t> name(std::size_t offset, Labels& labels) const;
    // Skips the name at `offset` without collecting it (same checks).
    std::optional<std::size_t> skipName(std::size_t offset) const;
    // The question at `offset` (the first one is at `headerSize`).
    std::optional<Question> question(std::size_t offset) const;
    // The resource record at `offset`; its owner name is checked and skipped.
    std::optional<ResourceRecord> record(std::size_t offset) const;

private:
    std::span<const std::uint8_t> bytes;
};

// Builds messages: queries and answers of tests and of the stand-in resolvers, and the answers
// the DNS redirection makes up. Names are written without compression; a written name's labels
// must be 1 to 63 bytes (longer ones are cut).
class MessageWriter {
public:
    MessageWriter() = default;
    explicit MessageWriter(std::vector<std::uint8_t> start)
        : out(std::move(start))
    {
    }

    MessageWriter& header(const Header& header);
    MessageWriter& question(std::string_view dottedName, std::uint16_t type, std::uint16_t klass = classIn);
    // A record whose owner name is a pointer to `nameOffset` (12: the first question's name).
    MessageWriter& record(std::uint16_t nameOffset, std::uint16_t type, std::uint16_t klass, std::uint32_t ttl,
        std::span<const std::uint8_t> data);
    // A record with its owner name written out in full.
    MessageWriter& record(std::string_view dottedName, std::uint16_t type, std::uint16_t klass, std::uint32_t ttl,
        std::span<const std::uint8_t> data);
    MessageWriter& raw(std::span<const std::uint8_t> data);

    std::vector<std::uint8_t>& bytes() { return out; }
    std::vector<std::uint8_t> take() { return std::move(out); }

    static void putU16(std::span<std::uint8_t> message, std::size_t offset, std::uint16_t value);

private:
    void appendU16(std::uint16_t value);
    void appendU32(std::uint32_t value);
    void appendName(std::string_view dottedName);

    std::vector<std::uint8_t> out;
};

// A standard query for one name: RD set, one question of class IN.
std::vector<std::uint8_t> makeQuery(std::uint16_t id, std::string_view dottedName, std::uint16_t type);

} // namespace dns
