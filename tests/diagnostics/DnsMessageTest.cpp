#include "diagnostics/dns/DnsMessage.h"

#include "FuzzInputs.h"
#include "support/FuzzReplay.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string readName(const Bytes& message, std::size_t offset, std::optional<std::size_t>* after = nullptr)
{
    dns::Labels labels;
    const auto end = dns::MessageReader(message).name(offset, labels);
    if (after)
        *after = end;
    return end ? dns::joinLabels(labels) : std::string("<none>");
}

TEST(DnsMessageTest, NamesReadWithAndWithoutCompression)
{
    // 0: "a.example", 11: "b" then a pointer to "example", 15: a pointer to "b.example".
    const Bytes message { 1, 'a', 7, 'e', 'x', 'a', 'm', 'p', 'l', 'e', 0, 1, 'b', 0xc0, 2, 0xc0, 11 };
    std::optional<std::size_t> after;
    EXPECT_EQ(readName(message, 0, &after), "a.example");
    EXPECT_EQ(after, 11u);
    EXPECT_EQ(readName(message, 11, &after), "b.example");
    EXPECT_EQ(after, 15u) << "a compressed name ends after its first pointer";
    EXPECT_EQ(readName(message, 15, &after), "b.example");
    EXPECT_EQ(after, 17u);
}

TEST(DnsMessageTest, MalformedNamesGiveNone)
{
    struct Case {
        const char* what;
        Bytes message;
        std::size_t offset;
    };
    Bytes tooLong;
    for (int i = 0; i < 5; ++i) {
        tooLong.push_back(63);
        tooLong.insert(tooLong.end(), 63, 'x');
    }
    tooLong.push_back(0);
    const Case cases[] = {
        { "label past the end", { 5, 'a', 'b' }, 0 },
        { "no root byte", { 1, 'a' }, 0 },
        { "pointer to itself", { 0xc0, 0 }, 0 },
        { "pointer forwards", { 0xc0, 2, 1, 'a', 0 }, 0 },
        { "pointer loop", { 1, 'a', 0xc0, 4, 1, 'b', 0xc0, 0 }, 4 },
        { "half a pointer", { 1, 'a', 0xc0 }, 0 },
        { "reserved label kind", { 0x40, 'a', 0 }, 0 },
        { "longer than 255 bytes", tooLong, 0 },
        { "offset past the end", { 0 }, 3 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(readName(c.message, c.offset), "<none>") << c.what;
}

TEST(DnsMessageTest, WrittenAnswerReadsBack)
{
    dns::Header header;
    header.id = 0xbeef;
    header.flags = 0x8180;
    header.questions = 1;
    header.answers = 2;
    const std::uint8_t address[] = { 10, 1, 2, 3 };
    const std::uint8_t alias[] = { 3, 'c', 'd', 'n', 0xc0, 12 };
    const auto message = dns::MessageWriter()
                             .header(header)
                             .question("www.game.example", dns::typeA)
                             .record(12, dns::typeCname, dns::classIn, 60, alias)
                             .record("cdn.www.game.example", dns::typeA, dns::classIn, 300, address)
                             .take();
    const dns::MessageReader reader(message);
    ASSERT_TRUE(reader.header());
    EXPECT_EQ(reader.header()->id, 0xbeef);
    EXPECT_TRUE(reader.header()->isResponse());
    const auto question = reader.question(dns::headerSize);
    ASSERT_TRUE(question);
    EXPECT_EQ(dns::joinLabels(question->name), "www.game.example");
    EXPECT_EQ(question->type, dns::typeA);
    const auto cname = reader.record(question->end);
    ASSERT_TRUE(cname);
    EXPECT_EQ(cname->type, dns::typeCname);
    EXPECT_EQ(readName(message, cname->data), "cdn.www.game.example");
    const auto a = reader.record(cname->end);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->ttl, 300u);
    EXPECT_EQ(a->dataLength, 4);
    EXPECT_EQ(a->end, message.size());

    // Every shorter copy is refused where the cut falls, never read past.
    for (std::size_t size = 0; size < message.size(); ++size) {
        const Bytes cut(message.begin(), message.begin() + long(size));
        const dns::MessageReader short_reader(cut);
        const auto q = short_reader.question(dns::headerSize);
        const auto r1 = q ? short_reader.record(q->end) : std::nullopt;
        const auto r2 = r1 ? short_reader.record(r1->end) : std::nullopt;
        EXPECT_FALSE(r2) << size;
    }
}

TEST(DnsMessagesFuzzInputs, SeedsAndKeptCrashInputsRunCleanly)
{
    EXPECT_GT(testsupport::replayFuzzInputs("dns_messages", fuzzDnsMessagesInput), 0);
}

} // namespace
