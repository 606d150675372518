// DNS answers rewritten for the apps' `[dns] redirect` rules, from byte tables of answers.
#include "proxy/dns/DnsRedirector.h"

#include "diagnostics/dns/DnsMessage.h"
#include "proxy/redirection/RequestedDestinationTable.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <atomic>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t ipv4Of(const char* text)
{
    in_addr address {};
    ::inet_pton(AF_INET, text, &address);
    return address.s_addr;
}

Bytes v4Bytes(const char* text)
{
    const std::uint32_t a = ipv4Of(text);
    const auto* p = reinterpret_cast<const std::uint8_t*>(&a);
    return Bytes(p, p + 4);
}

struct Record {
    std::uint16_t type;
    Bytes data;
    std::uint16_t klass = dns::classIn;
    bool compressedName = true;
};

Bytes answer(const char* name, std::uint16_t qtype, const std::vector<Record>& records, std::uint8_t rcode = 0)
{
    dns::Header header;
    header.id = 0x4242;
    header.flags = static_cast<std::uint16_t>(0x8180 | rcode);
    header.questions = 1;
    header.answers = static_cast<std::uint16_t>(records.size());
    header.additionals = 1;
    dns::MessageWriter writer;
    writer.header(header).question(name, qtype);
    for (const auto& r : records) {
        if (r.compressedName)
            writer.record(dns::headerSize, r.type, r.klass, 60, r.data);
        else
            writer.record(name, r.type, r.klass, 60, r.data);
    }
    return writer.take();
}

// Two apps; each test switches them on and off.
struct Apps {
    std::atomic<bool> first { true };
    std::atomic<bool> second { true };
    int firstId = 1;
    int secondId = 2;

    std::unique_ptr<DnsRedirector> make(
        const DnsRedirector::RedirectionList& firstRules, const DnsRedirector::RedirectionList& secondRules)
    {
        auto redirector = std::make_unique<DnsRedirector>();
        redirector->add_app(
            &firstId, [this] { return first.load(); }, firstRules);
        redirector->add_app(
            &secondId, [this] { return second.load(); }, secondRules);
        return redirector;
    }
};

std::vector<std::uint32_t> aRecords(const Bytes& message)
{
    const dns::MessageReader reader(message);
    const auto header = reader.header();
    std::vector<std::uint32_t> out;
    std::size_t offset = reader.question(dns::headerSize)->end;
    for (unsigned i = 0; i < header->answers; ++i) {
        const auto record = reader.record(offset);
        EXPECT_TRUE(record);
        if (!record)
            break;
        if (record->type == dns::typeA) {
            std::uint32_t a = 0;
            std::memcpy(&a, message.data() + record->data, 4);
            out.push_back(a);
        }
        offset = record->end;
    }
    return out;
}

TEST(DnsRedirectorTest, TemplatesMatchExactNamesAndSubdomainsOfEnabledApps)
{
    struct Case {
        const char* name;
        bool firstOn;
        bool secondOn;
        const char* expected; // nullptr: no verdict
    };
    const Case cases[] = {
        { "x.y.b.a", true, false, "10.0.0.1" }, // the exact template's app is off: the wildcard
        { "x.y.b.a", true, true, "10.0.0.2" }, // exact first
        { "y.x.b.a", true, true, "10.0.0.1" },
        { "b.a", true, true, nullptr }, // "*.b.a" is for subdomains only
        { "X.y.b.a", true, false, "10.0.0.1" }, // a label of the wildcard's part is free
        { "x.y.B.a", true, true, nullptr }, // labels compare byte for byte
        { "trailing.a", true, true, nullptr }, // a template with a trailing dot never matches
        { "other.example", true, true, nullptr },
        { "x.y.b.a", false, false, nullptr },
    };
    for (const auto& c : cases) {
        Apps apps;
        auto redirector = apps.make({ { "*.b.a", ipv4Of("10.0.0.1") }, { "trailing.a.", ipv4Of("10.0.0.3") } },
            { { "x.y.b.a", ipv4Of("10.0.0.2") }, { "*", ipv4Of("10.0.0.9") }, { "", ipv4Of("10.0.0.9") } });
        apps.first = c.firstOn;
        apps.second = c.secondOn;
        auto message = answer(c.name, dns::typeA, { { dns::typeA, v4Bytes("192.0.2.1") } });
        Bytes fake;
        const auto verdict = redirector->process_answer(message.data(), message.size(), fake);
        if (!c.expected) {
            EXPECT_FALSE(verdict) << c.name;
            continue;
        }
        EXPECT_EQ(verdict, UdpVerdict::SendModified) << c.name;
        EXPECT_EQ(aRecords(message), std::vector { ipv4Of(c.expected) }) << c.name;
    }
}

TEST(DnsRedirectorTest, AnAppAddedLaterOwnsASharedTemplate)
{
    Apps apps;
    auto redirector = apps.make({ { "game.example", ipv4Of("10.0.0.1") } }, { { "game.example", ipv4Of("10.0.0.2") } });
    apps.second = false;
    auto message = answer("game.example", dns::typeA, { { dns::typeA, v4Bytes("192.0.2.1") } });
    Bytes fake;
    EXPECT_FALSE(redirector->process_answer(message.data(), message.size(), fake))
        << "the later app is off: the template does not apply, though the earlier one is on";
}

TEST(DnsRedirectorTest, AnswersAreRewrittenOrMadeUp)
{
    Apps apps;
    auto redirector = apps.make({ { "*.game.example", ipv4Of("10.9.9.9") } }, {});
    const Bytes cnameData { 3, 'c', 'd', 'n', 0xc0, 12 };

    // Three addresses (one with its owner name written out) and a CNAME: all three replaced,
    // TTLs and length unchanged; with a result pointer the received bytes stay as they came.
    {
        auto message = answer("eu.game.example", dns::typeA,
            { { dns::typeCname, cnameData }, { dns::typeA, v4Bytes("192.0.2.1") },
                { dns::typeA, v4Bytes("192.0.2.2"), dns::classIn, false }, { dns::typeA, v4Bytes("192.0.2.3") } });
        const Bytes received = message;
        Bytes fake;
        std::uint8_t* changed = nullptr;
        EXPECT_EQ(redirector->process_answer(message.data(), message.size(), fake, &changed), UdpVerdict::SendModified);
        EXPECT_EQ(message, received);
        ASSERT_NE(changed, nullptr);
        const Bytes copy(changed, changed + message.size());
        EXPECT_EQ(aRecords(copy), (std::vector { ipv4Of("10.9.9.9"), ipv4Of("10.9.9.9"), ipv4Of("10.9.9.9") }));
        int changedBytes = 0;
        for (std::size_t i = 0; i < copy.size(); ++i)
            changedBytes += copy[i] != received[i];
        EXPECT_LE(changedBytes, 12) << "only the three addresses";
        EXPECT_TRUE(fake.empty());
    }

    struct Case {
        const char* what;
        std::uint16_t qtype;
        std::vector<Record> records;
        std::uint8_t rcode;
        std::optional<UdpVerdict> verdict;
        std::uint8_t fakeRcode;
        std::uint16_t fakeAnswers;
    };
    const std::vector<Case> cases {
        { "AAAA question: No such name", dns::typeAaaa, { { dns::typeAaaa, Bytes(16, 1) } }, 0, UdpVerdict::Replace, 3,
            0 },
        { "CNAME chain only", dns::typeA, { { dns::typeCname, cnameData } }, 0, UdpVerdict::Replace, 0, 1 },
        { "NXDOMAIN without records", dns::typeA, {}, 3, UdpVerdict::Replace, 0, 1 },
        { "MX question without addresses", 15, {}, 3, std::nullopt, 0, 0 },
        { "TXT question with a CNAME", 16, { { dns::typeCname, cnameData } }, 0, std::nullopt, 0, 0 },
        { "A record of another length", dns::typeA, { { dns::typeA, Bytes(5, 1) } }, 0, std::nullopt, 0, 0 },
        { "A record of class CH", dns::typeA, { { dns::typeA, v4Bytes("192.0.2.1"), 3 } }, 0, std::nullopt, 0, 0 },
    };
    for (const auto& c : cases) {
        auto message = answer("eu.game.example", c.qtype, c.records, c.rcode);
        const Bytes received = message;
        Bytes fake;
        EXPECT_EQ(redirector->process_answer(message.data(), message.size(), fake), c.verdict) << c.what;
        EXPECT_EQ(message, received) << c.what;
        if (c.verdict != UdpVerdict::Replace)
            continue;
        const dns::MessageReader reader(fake);
        const auto header = reader.header();
        ASSERT_TRUE(header) << c.what;
        EXPECT_EQ(header->id, 0x4242);
        EXPECT_EQ(header->flags & 0x000f, c.fakeRcode) << c.what;
        EXPECT_EQ(header->flags & 0xfff0, 0x8180) << c.what;
        EXPECT_EQ(header->questions, 1);
        EXPECT_EQ(header->answers, c.fakeAnswers) << c.what;
        EXPECT_EQ(header->authorities + header->additionals, 0) << c.what;
        const auto question = reader.question(dns::headerSize);
        ASSERT_TRUE(question);
        EXPECT_EQ(dns::joinLabels(question->name), "eu.game.example");
        if (c.fakeAnswers == 0) {
            EXPECT_EQ(fake.size(), question->end) << c.what;
            continue;
        }
        const auto record = reader.record(question->end);
        ASSERT_TRUE(record) << c.what;
        EXPECT_EQ(record->ttl, 900u);
        EXPECT_EQ(record->end, fake.size());
        EXPECT_EQ(aRecords(fake), std::vector { ipv4Of("10.9.9.9") }) << c.what;
        EXPECT_EQ(fake[question->end], 0xc0);
        EXPECT_EQ(fake[question->end + 1], 12);
    }
}

TEST(DnsRedirectorTest, MalformedOrTruncatedAnswersStayAsTheyCame)
{
    Apps apps;
    auto redirector = apps.make({ { "game.example", ipv4Of("10.9.9.9") } }, {});
    const auto good = answer(
        "game.example", dns::typeA, { { dns::typeA, v4Bytes("192.0.2.1") }, { dns::typeA, v4Bytes("192.0.2.2") } });

    auto query = good;
    query[2] &= 0x7f;
    auto twoQuestions = good;
    twoQuestions[5] = 2;
    auto forwardPointer = good;
    forwardPointer[dns::headerSize] = 0xc0; // the question name points past itself
    forwardPointer[dns::headerSize + 1] = 40;
    auto moreAnswersThanThere = good;
    moreAnswersThanThere[7] = 3;
    std::vector<std::pair<const char*, Bytes>> inputs {
        { "a query", query },
        { "two questions", twoQuestions },
        { "compressed question name", forwardPointer },
        { "answer count past the end", moreAnswersThanThere },
        { "header only", Bytes(good.begin(), good.begin() + 12) },
    };
    // Every cut of the answer: the first address must not be overwritten when the second is cut.
    for (std::size_t size = 13; size < good.size(); ++size)
        inputs.emplace_back("cut", Bytes(good.begin(), good.begin() + long(size)));
    for (auto& [what, message] : inputs) {
        const Bytes received = message;
        Bytes fake;
        EXPECT_FALSE(redirector->process_answer(message.data(), message.size(), fake))
            << what << " (" << message.size() << " bytes)";
        EXPECT_EQ(message, received) << what;
        EXPECT_TRUE(fake.empty()) << what;
    }
}

TEST(RequestedDestinationTableTest, EntriesAgeOutOnlyWhenAnInsertPurges)
{
    using namespace std::chrono_literals;
    const auto t0 = RequestedDestinationTable::Clock::time_point {} + 1h;
    std::uint32_t requested = 0;

    RequestedDestinationTable refreshed(t0);
    refreshed.insert(ipv4Of("8.8.8.8"), 1000, ipv4Of("1.1.1.1"), t0);
    EXPECT_TRUE(refreshed.find(ipv4Of("1.1.1.1"), 1000, requested, t0 + 25s));
    refreshed.insert(ipv4Of("8.8.4.4"), 2000, ipv4Of("1.1.1.1"), t0 + 50s);
    EXPECT_TRUE(refreshed.find(ipv4Of("1.1.1.1"), 1000, requested, t0 + 50s)) << "used 25 s before the purge";
    EXPECT_EQ(requested, ipv4Of("8.8.8.8"));
    EXPECT_TRUE(refreshed.find(ipv4Of("1.1.1.1"), 2000, requested, t0 + 50s)) << "ports stay apart";
    EXPECT_EQ(requested, ipv4Of("8.8.4.4"));

    RequestedDestinationTable purged(t0);
    purged.insert(ipv4Of("8.8.8.8"), 1000, ipv4Of("1.1.1.1"), t0);
    purged.insert(ipv4Of("9.9.9.9"), 1001, ipv4Of("1.1.1.1"), t0 + 31s);
    EXPECT_FALSE(purged.find(ipv4Of("1.1.1.1"), 1000, requested, t0 + 31s));

    RequestedDestinationTable notDue(t0);
    notDue.insert(ipv4Of("8.8.8.8"), 1000, ipv4Of("1.1.1.1"), t0);
    notDue.insert(ipv4Of("9.9.9.9"), 1001, ipv4Of("1.1.1.1"), t0 + 5s);
    EXPECT_TRUE(notDue.find(ipv4Of("1.1.1.1"), 1000, requested, t0 + 40s)) << "expired, but no insert purged since";

    notDue.insert(ipv4Of("9.9.9.9"), 1000, ipv4Of("1.1.1.1"), t0 + 41s);
    EXPECT_TRUE(notDue.find(ipv4Of("1.1.1.1"), 1000, requested, t0 + 41s));
    EXPECT_EQ(requested, ipv4Of("9.9.9.9")) << "the latest requested address";
}

} // namespace
