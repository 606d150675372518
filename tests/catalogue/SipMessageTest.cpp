// The SIP and SDP reader: request and status lines, the header search, the body, the SDP
// connection and media lines with their failures, and the fuzz inputs kept for it.
#include "catalogue/sip/SipMessage.h"

#include "FuzzInputs.h"
#include "app/log/Log.h"
#include "support/FuzzReplay.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::LogKeeper;

TEST(SipMessage, FirstLineClassification)
{
    struct Case {
        std::string text;
        std::optional<SipMethod> method;
        std::optional<std::uint16_t> status;
    };
    const Case cases[] = {
        { "INVITE sip:voice@example SIP/2.0\r\nCall-ID: 1\r\n", SipMethod::Invite, std::nullopt },
        { "BYE sip:x SIP/2.0", SipMethod::Bye, std::nullopt },
        { "UPDATE sip:x SIP/2.0", SipMethod::Update, std::nullopt },
        { "invite sip:voice@example SIP/2.0", std::nullopt, std::nullopt },
        { "INVITE tel:+123 SIP/2.0", std::nullopt, std::nullopt },
        { "INVITE sip:voice@example", std::nullopt, std::nullopt },
        { "INVITE sip:voice@example HTTP/1.1", std::nullopt, std::nullopt },
        { "HELLO sip:voice@example SIP/2.0", std::nullopt, std::nullopt },
        { "INVITE", std::nullopt, std::nullopt },
        { "SIP/2.0 200 OK\r\n", std::nullopt, 200 },
        { "SIP/2.0 0200 OK", std::nullopt, 200 },
        { "SIP/2.0 486 Busy Here", std::nullopt, 486 },
        { "SIP/2.0 65535", std::nullopt, 65535 },
        { "SIP/2.0 70000 Too Big", std::nullopt, std::nullopt },
        { "SIP/2.0 2x0 OK", std::nullopt, std::nullopt },
        { "SIP/2.0  200 OK", std::nullopt, std::nullopt },
        { "SIP/2.0", std::nullopt, std::nullopt },
        { "SIP/", std::nullopt, std::nullopt },
        { "", std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto message = SipMessage::parse(c.text);
        EXPECT_EQ(message.method, c.method);
        EXPECT_EQ(message.status_code, c.status);
        EXPECT_FALSE(message.is_request() && message.is_response());
        if (c.method) {
            EXPECT_EQ(message.method_token, c.text.substr(0, c.text.find(' ')));
        }
    }
}

TEST(SipMessage, HeaderSearchStopsAtTheEmptyLine)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        { "plain", "INVITE sip:a SIP/2.0\r\nVia: x\r\nCall-ID: abc@host\r\n\r\n", "abc@host" },
        { "blanks around the value", "SIP/2.0 200 OK\r\nCall-ID:   abc  \r\n", "abc" },
        { "space before the colon", "SIP/2.0 200 OK\r\nCall-ID : abc\r\n", "abc" },
        { "first of two", "SIP/2.0 200 OK\r\nCall-ID: one\r\nCall-ID: two\r\n", "one" },
        { "last line without CR LF", "SIP/2.0 200 OK\r\nCall-ID: end", "end" },
        { "after the empty line", "SIP/2.0 200 OK\r\nVia: x\r\n\r\nCall-ID: body\r\n", "" },
        { "line starting with a blank", "SIP/2.0 200 OK\r\n Call-ID: indented\r\n", "" },
        { "other letter case", "SIP/2.0 200 OK\r\ncall-id: lower\r\n", "" },
        { "compact form", "SIP/2.0 200 OK\r\ni: compact\r\n", "" },
        { "longer name", "SIP/2.0 200 OK\r\nCall-IDs: more\r\n", "" },
        { "no colon", "SIP/2.0 200 OK\r\nCall-ID\r\n", "" },
        { "start line only", "Call-ID: start", "" },
        { "one byte after the start line", "SIP/2.0 200 OK\r\nC", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SipMessage::parse(c.text).header("Call-ID"), c.expected);
    }
}

TEST(SipMessage, FirstLineAndBody)
{
    const auto message = SipMessage::parse("SIP/2.0 200 OK\r\nA: b\r\n\r\nv=0\r\n\r\nm=x");
    EXPECT_EQ(message.first_line(), "SIP/2.0 200 OK");
    EXPECT_EQ(message.body(), "v=0\r\n\r\nm=x");
    EXPECT_EQ(SipMessage::parse("no line end").first_line(), "no line end");
    EXPECT_EQ(SipMessage::parse("\r").first_line(), "\r");
    EXPECT_EQ(SipMessage::parse("SIP/2.0 200 OK\r\nA: b\r\n").body(), "");
    EXPECT_EQ(SipMessage::parse("SIP/2.0 200 OK\r\n\r\n").body(), "");
    EXPECT_EQ(SipMessage::parse("\r\n\r").body(), "");
}

// The connection and media readers: the first line of each type counts; every failure is
// logged with "Error: " and gives nothing.
TEST(SipMessage, SdpConnectionAndMediaLines)
{
    LogKeeper::install();
    struct Case {
        const char* name;
        std::string body;
        std::optional<std::string> connection; // "net|type|address"
        std::optional<std::string> port;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        { "complete", "v=0\r\nc=IN IP4 192.0.2.7\r\nm=audio 49170 RTP/AVP 0\r\n", "IN|IP4|192.0.2.7", "49170", {} },
        { "first lines only",
            "c=IN IP4 10.0.0.1\r\nm=audio 5004 RTP/AVP 0\r\nc=IN IP4 10.0.0.2\r\nm=video 6000 RTP/AVP 31",
            "IN|IP4|10.0.0.1", "5004", {} },
        { "trailing blanks", "c=IN IP4 10.0.0.1  \r\nm=audio 5004", "IN|IP4|10.0.0.1", "5004", {} },
        { "net type only", "c=IN\r\nm=audio", std::nullopt, std::nullopt,
            { "Error: No address type found", "Error: No port found" } },
        { "no address", "c=IN IP4\r\n", std::nullopt, std::nullopt,
            { "Error: No connection address found", "Error: No media description found" } },
        { "empty value", "c=\r\nm=  \r\n", std::nullopt, std::nullopt,
            { "Error: No net type found", "Error: No media description found" } },
        { "letter alone", "c\r\nm", std::nullopt, std::nullopt,
            { "Error: SDP line of type 'c'", "Error: SDP line of type 'm'" } },
        { "empty body", "", std::nullopt, std::nullopt,
            { "Error: No net type found", "Error: No media description found" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        const auto connection = sdp_connection(c.body);
        ASSERT_EQ(connection.has_value(), c.connection.has_value());
        if (connection) {
            EXPECT_EQ(std::string(connection->net_type) + "|" + std::string(connection->address_type) + "|"
                    + std::string(connection->address),
                *c.connection);
        }
        const auto port = sdp_media_port(c.body);
        ASSERT_EQ(port.has_value(), c.port.has_value());
        if (port) {
            EXPECT_EQ(*port, *c.port);
        }
        for (const auto& error : c.errors)
            EXPECT_EQ(LogKeeper::count(error, Log::Error), 1) << error;
        EXPECT_EQ(LogKeeper::count("Error: ", Log::Error), static_cast<int>(c.errors.size()));
    }
    EXPECT_THROW(sdp_line_value("v=0\r\nc", 'c'), std::out_of_range);
    EXPECT_EQ(sdp_line_value("x=1\r\ncXsecond", 'c'), "second");
}

// A media port must be a port: what a string-to-number cast would wrap or reject is refused.
TEST(SipMessage, MediaPortNumbers)
{
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        { "5004", 5004 },
        { "65535", 65535 },
        { "00080", 80 },
        { "0", std::nullopt },
        { "65536", std::nullopt },
        { "99999", std::nullopt },
        { "-1", std::nullopt },
        { "+5004", std::nullopt },
        { "50a4", std::nullopt },
        { "", std::nullopt },
        { "0000005004", std::nullopt },
    };
    for (const auto& [token, expected] : cases)
        EXPECT_EQ(sdp_port_number(token), expected) << token;
}

TEST(SipMessagesFuzzInputs, SeedsAndKeptCrashInputsRunCleanly)
{
    EXPECT_GT(testsupport::replayFuzzInputs("sip_messages", fuzzSipMessagesInput), 0);
}
