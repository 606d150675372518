// The profile against the local service: what a sign-in announces and in which order, the
// public-address lookups that refresh the location, and what remains after a logout.
#include "support/LoginFixture.h"

#include "account/ProfileController.h"
#include "runtime/http/IpInfo.h"
#include "runtime/http/WebServiceContext.h"
#include "support/RouteRecorder.h"

using namespace logintest;
using testsupport::RouteRecorder;

namespace {

class ProfileTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LocalService::trustThroughEnvironment();
        WebServiceContext::trustCertificateFileFromEnvironment();
        LoginFixture::SetUp();
        publicIp = std::make_unique<RouteRecorder>(service.router(), "GET", "/public_ip");
    }

    // Notes the name of every signal of the profile, in the order they come.
    void record(ProfileController& profile)
    {
        using P = ProfileController;
        auto note = [this](const char* name) { return [this, name] { announced.append(name); }; };
        QObject::connect(&profile, &P::emailChanged, note("email"));
        QObject::connect(&profile, &P::passwordChangeRequiredChanged, note("passwordChangeRequired"));
        QObject::connect(&profile, &P::userIdChanged, note("userId"));
        QObject::connect(&profile, &P::affiliateIdChanged, note("affiliateId"));
        QObject::connect(&profile, &P::clientIdChanged, note("clientId"));
        QObject::connect(&profile, &P::ispContractUpdatedChanged, note("ispContractUpdated"));
        QObject::connect(&profile, &P::ispContractNameChanged, note("ispContractName"));
        QObject::connect(&profile, &P::ispContractImageUrlChanged, note("ispContractImageUrl"));
        QObject::connect(&profile, &P::ipAddressChanged, note("ipAddress"));
        QObject::connect(&profile, &P::locationChanged, note("location"));
    }

    // Lets `trigger` start lookups and waits until the service has answered each and the profile
    // has let go of them.
    void lookUp(ProfileController& profile, const std::function<void()>& trigger, std::size_t requests = 1)
    {
        const auto before = publicIp->count();
        trigger();
        EXPECT_TRUE(testsupport::waitUntil([&] { return publicIp->count() == before + requests; }));
        EXPECT_TRUE(testsupport::waitUntil([&] { return profile.findChildren<IpInfo*>().isEmpty(); }));
        testsupport::waitUntil([] { return false; }, 50ms);
        EXPECT_EQ(publicIp->count(), before + requests);
    }

    const QStringList everything { "email", "passwordChangeRequired", "userId", "affiliateId", "clientId",
        "ispContractUpdated", "ispContractName", "ispContractImageUrl", "ipAddress", "location" };
    QStringList announced;
    std::unique_ptr<RouteRecorder> publicIp;
};

void expectNoAccount(const ProfileController& profile)
{
    EXPECT_EQ(profile.userId(), "");
    EXPECT_EQ(profile.affiliateId(), "0");
    EXPECT_EQ(profile.clientId(), "0");
    EXPECT_FALSE(profile.passwordChangeRequired());
    EXPECT_FALSE(profile.ispContractUpdated());
    for (const QString& text : { profile.email(), profile.country(), profile.countryName(), profile.internetProvider(),
             profile.ipAddress(), profile.ispContractName(), profile.ispContractImageUrl() })
        EXPECT_EQ(text, "");
}

} // namespace

TEST_F(ProfileTest, ASignInIsAnnouncedInOrderAndALogoutForgetsTheAccount)
{
    ProfileController profile(AccountContext::current(), nullptr);
    // Where this system reports its network, the profile looked up once already.
    ASSERT_TRUE(testsupport::waitUntil([&] { return profile.findChildren<IpInfo*>().isEmpty(); }));
    expectNoAccount(profile);
    record(profile);

    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    EXPECT_EQ(announced, everything);
    EXPECT_EQ(profile.email(), LocalService::demoEmail);
    EXPECT_EQ(profile.userId(), "1001");
    EXPECT_EQ(profile.clientId(), "1001");
    EXPECT_EQ(profile.country(), "DE");
    EXPECT_EQ(profile.countryName(), "Germany");
    EXPECT_EQ(profile.internetProvider(), "Loopback Networks");
    EXPECT_EQ(profile.ispContractName(), "Loopback Networks Gamer");
    EXPECT_EQ(profile.ispContractImageUrl(), "https://127.0.0.1/isp/loopback.png");

    // The contract's flag is written back only when it changes.
    announced.clear();
    const bool updated = profile.ispContractUpdated();
    profile.setIspContractUpdated(updated);
    profile.setIspContractUpdated(!updated);
    EXPECT_EQ(announced, QStringList { "ispContractUpdated" });
    EXPECT_EQ(appInstance->account->ispContract->updated, !updated);

    announced.clear();
    logoutAndRestart();
    expectNoAccount(profile);
    EXPECT_TRUE(announced.isEmpty());
    profile.setIspContractUpdated(updated);
    EXPECT_TRUE(announced.isEmpty());
}

TEST_F(ProfileTest, LookupsRefreshTheLocationOfASignedInAccountOnly)
{
    ProfileController profile(AccountContext::current(), nullptr);
    // Where this system reports its network, the profile looked up once already.
    ASSERT_TRUE(testsupport::waitUntil([&] { return profile.findChildren<IpInfo*>().isEmpty(); }));
    record(profile);
    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    logoutAndRestart();
    announced.clear();

    // Before a sign-in a lookup changes nothing.
    lookUp(profile, [&] { profile.requestIpInfo(); });
    EXPECT_TRUE(announced.isEmpty());

    ASSERT_EQ(signIn(LocalService::demoEmail).successes, 1);
    publicIp->answerWith(service::HttpResponseOut { 200, "application/json",
        R"({"ip":"203.0.113.7","countryCode":"NL","country":"Netherlands","isp":"Example Fibre"})" });
    announced.clear();
    lookUp(
        profile,
        [&] {
            // Only coming online looks up, and every change of medium does.
            profile.onReachabilityChanged(QNetworkInformation::Reachability::Disconnected);
            profile.onReachabilityChanged(QNetworkInformation::Reachability::Local);
            profile.onReachabilityChanged(QNetworkInformation::Reachability::Online);
            profile.onTransportMediumChanged(QNetworkInformation::TransportMedium::Unknown);
        },
        2);
    EXPECT_EQ(announced, everything + everything);
    EXPECT_EQ(profile.ipAddress(), "203.0.113.7");
    EXPECT_EQ(profile.country(), "NL");
    EXPECT_EQ(profile.countryName(), "Netherlands");
    EXPECT_EQ(profile.internetProvider(), "Example Fibre");
    EXPECT_EQ(appInstance->account->city, "") << "a key the answer lacked empties its field";

    // A failed lookup changes nothing and announces nothing.
    publicIp->answerWith(service::HttpResponseOut { 503, "application/json", "{}" });
    announced.clear();
    lookUp(profile, [&] { profile.requestIpInfo(); });
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(profile.ipAddress(), "203.0.113.7");
}
