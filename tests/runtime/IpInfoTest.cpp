// The public-address lookup against the local service: the answer's fields, what is not an
// answer, the retry of an IPv6-bound lookup on the sibling endpoint, and a bind that fails.
#include "runtime/http/IpInfo.h"
#include "runtime/http/WebServiceContext.h"
#include "support/FakeWebServiceContext.h"
#include "support/LocalService.h"
#include "support/LogKeeper.h"
#include "support/RouteRecorder.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using testsupport::LocalService;
using testsupport::LogKeeper;
using testsupport::RouteRecorder;

namespace {

class IpInfoTest : public testing::Test {
protected:
    // The log is emptied for each test because the tests compare exact counts of log lines; a line
    // left from an earlier test would spoil them.
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        // The endpoint below is https on the loopback address, so the environment has to name the
        // service's certificate before the next call reads it.
        LocalService::trustThroughEnvironment();
        WebServiceContext::trustCertificateFileFromEnvironment();
        context.endpoints = { QStringLiteral("https://127.0.0.1:%1").arg(service.port()) };
    }

    // Runs one lookup to its end; null when it could not start.
    std::unique_ptr<IpInfo> lookup(const QHostAddress& bind = QHostAddress())
    {
        // The lookup has no parent, so the unique_ptr is its owner. The spy is attached after
        // creation, which works because the end of a lookup arrives through the event loop that
        // wait() runs.
        std::unique_ptr<IpInfo> info(IpInfo::create(nullptr, bind));
        if (!info)
            return nullptr;
        QSignalSpy done(info.get(), &IpInfo::finished);
        // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(done.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(done.count(), 1);
        // The count is tested first: after a time-out the spy is empty and done[0] would be out of
        // range. A lookup that could not start returns earlier and leaves lastSuccess at its
        // former value.
        lastSuccess = done.count() == 1 && done[0][0].toBool();
        return info;
    }

    LocalService service;
    FakeWebServiceContext context;
    // Built from the service's router, so it has to stay declared after the service: members are
    // initialised in the order of declaration.
    RouteRecorder publicIp { service.router(), "GET", "/public_ip" };
    bool lastSuccess = false;
};

service::HttpResponseOut jsonAnswer(const char* body)
{
    return service::HttpResponseOut { 200, "application/json", body };
}

} // namespace

TEST_F(IpInfoTest, TheServiceTellsTheAddressAndLocationOfTheCaller)
{
    const auto info = lookup();
    ASSERT_TRUE(info);
    EXPECT_TRUE(lastSuccess);
    EXPECT_EQ(info->ip, "127.0.0.1");
    EXPECT_EQ(info->countryCode, "DE");
    EXPECT_EQ(info->city, "Frankfurt");
    EXPECT_EQ(info->isp, "Loopback Networks");
    EXPECT_FALSE(info->isIpv6);
    // Fatal, because the lines below index the first recorded request.
    ASSERT_EQ(publicIp.count(), 1u);
    EXPECT_EQ(publicIp.requests()[0].header("accept"), "application/json");
    EXPECT_EQ(publicIp.requests()[0].header("x-brevano-client"), "") << "no key set, none sent";

    // The key comes from the setting, as it stands when the lookup starts, and is never logged.
    context.lookupKey = QStringLiteral("key-from-the-setting");
    // The lookup has finished by the time the returned pointer is dropped at the end of this
    // statement. The recorder still holds the first request, so this one is at index 1.
    ASSERT_TRUE(lookup());
    ASSERT_EQ(publicIp.count(), 2u);
    EXPECT_EQ(publicIp.requests()[1].header("x-brevano-client"), "key-from-the-setting");
    EXPECT_EQ(LogKeeper::count("key-from-the-setting"), 0);
}

TEST_F(IpInfoTest, AnswersThatGiveNoAddressFail)
{
    struct Case {
        const char* name;
        service::HttpResponseOut answer;
        bool success;
        const char* ip;
        bool ipv6;
        bool invalidLogged;
    };
    // City and isp of the wrong type don't spoil an answer whose ip is good. The HTTP error
    // carries a good ip, which shows that the status alone fails it. Of the three failures, just
    // the array is logged as an invalid response.
    const Case cases[] = {
        { "only an IPv6 address", jsonAnswer(R"({"ip":"2001:db8::1"})"), true, "2001:db8::1", true, false },
        { "values that are not texts", jsonAnswer(R"({"ip":"198.51.100.4","city":7,"isp":null})"), true, "198.51.100.4",
            false, false },
        { "an array", jsonAnswer(R"([{"ip":"198.51.100.4"}])"), false, "", false, true },
        { "no address", jsonAnswer(R"({"country":"Germany"})"), false, "", false, false },
        { "an HTTP error", service::HttpResponseOut { 500, "application/json", R"({"ip":"198.51.100.4"})" }, false, "",
            false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogKeeper::clear();
        publicIp.answerWith(c.answer);
        const auto info = lookup();
        ASSERT_TRUE(info);
        EXPECT_EQ(lastSuccess, c.success);
        EXPECT_EQ(info->ip, c.ip);
        EXPECT_EQ(info->isIpv6, c.ipv6);
        // Reads as "a failure leaves the city empty"; for a successful case it holds whatever the
        // city is.
        EXPECT_TRUE(info->city.isEmpty() || c.success);
        EXPECT_EQ(LogKeeper::count("[IpInfo][*] Invalid response", 0), c.invalidLogged ? 1 : 0);
    }
}

TEST_F(IpInfoTest, OnlyAnIpv6BoundLookupOfAPrimaryEndpointIsRetriedOnItsSibling)
{
    // Node 03 falls back to 01 and 04 to 02. The last name merely contains a primary's name after
    // an extra letter, so the match has to cover the start of the host.
    EXPECT_EQ(IpInfo::fallbackHost("wsnode03.brevano.invalid"), "wsnode01.brevano.invalid");
    EXPECT_EQ(IpInfo::fallbackHost("wsnode04.brevano.invalid"), "wsnode02.brevano.invalid");
    EXPECT_EQ(IpInfo::fallbackHost("wsnode01.brevano.invalid"), "") << "a fallback is not retried again";
    EXPECT_EQ(IpInfo::fallbackHost("xwsnode03.brevano.invalid"), "");

    // Names under .invalid never resolve, so the first request and its retry both fail, and the
    // outcome is a failure with either bind address.
    context.endpoints = { QStringLiteral("https://wsnode03.brevano.invalid:1") };
    for (const auto& [bind, retried] : { std::pair { QHostAddress(QHostAddress::LocalHostIPv6), true },
             std::pair { QHostAddress(QHostAddress::LocalHost), false } }) {
        SCOPED_TRACE(bind.toString().toStdString());
        LogKeeper::clear();
        const auto info = lookup(bind);
        ASSERT_TRUE(info);
        EXPECT_FALSE(lastSuccess);
        EXPECT_EQ(LogKeeper::count("Retry with host wsnode01.brevano.invalid"), retried ? 1 : 0);
        // The IPv6 case logs two failures, one for each host, yet lookup() still expects a single
        // finished signal: the retry belongs to the same lookup. The host member then names the
        // one tried last.
        EXPECT_EQ(LogKeeper::count("] Request failed", 1), retried ? 2 : 1);
        EXPECT_EQ(info->host, retried ? "wsnode01.brevano.invalid" : "wsnode03.brevano.invalid");
    }
}

TEST_F(IpInfoTest, AnAddressThatCannotBeBoundGivesNoLookup)
{
    EXPECT_EQ(lookup(QHostAddress("192.0.2.77")), nullptr);
    EXPECT_EQ(LogKeeper::count("[IpInfo][192.0.2.77] Socket bind failed", 0), 1);
    EXPECT_EQ(publicIp.count(), 0u);
}
