#pragma once

#include "app/core/Version.h"

#include <libbrevano/api.h>
#include <libbrevano/rsa.h>

#include <boost/asio/co_spawn.hpp>

#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// Start options whose callbacks write down, in order, what the library delivered. The journal is
// written on the I/O thread; read it after the start has completed.
struct StartJournal {
    std::vector<std::string> order; // callback names, one per call
    std::map<std::string, int> counts;
    std::shared_ptr<libbrevano::RsaPublicKey> publicKey;
    std::string encryptedPassword;
    std::string authError, replyJson, email, sessionId, ispContractName;
    std::uint32_t userId = 0;
    bool hasPingRule = false;
    std::vector<std::string> bridgeNames;
    std::vector<std::uint32_t> bridgeIpv4;
    std::vector<std::int32_t> bridgeIds;
    std::vector<std::shared_ptr<const libbrevano::AppRecord>> apps;
    std::vector<std::shared_ptr<const libbrevano::CommunityServerEntry>> communityServers;
    std::vector<std::uint64_t> datacenterSubnetCounts;
    libbrevano::DatacenterBridgesMap datacenterBridges;
    std::size_t ipGroupCount = 0;
    std::size_t pingedWebServices = 0;
    std::size_t remotePingEntries = 0;

    void note(const std::string& name)
    {
        order.push_back(name);
        ++counts[name];
    }

    static StartJournal& of(void* user) { return *static_cast<StartJournal*>(user); }

    // Options for `email` with `method`, every callback recording into this journal.
    std::shared_ptr<libbrevano::StartupOptions> options(const std::string& emailText, libbrevano::LoginMethod method)
    {
        auto o = std::make_shared<libbrevano::StartupOptions>();
        o->email = emailText;
        o->loginMethod = std::move(method);
        o->hardwareId = "TEST-HARDWARE";
        o->clientVersion = build::version;
        o->userData = this;
        o->on_webservices_pinged = [this](const libbrevano::PingedWebServices& list) {
            note("webservices_pinged");
            pingedWebServices = list.size();
        };
        o->on_remote_pings_received = [this](std::shared_ptr<libbrevano::RemotePings> pings) {
            note("remote_pings");
            remotePingEntries = pings->entries.borrow()->size();
        };
        auto& c = o->callbacks;
        c.on_public_key_received = [](std::shared_ptr<libbrevano::RsaPublicKey> key, void* u) {
            of(u).note("public_key");
            of(u).publicKey = key;
        };
        c.on_encrypted_password_generated = [](const libbrevano::EncryptedPassword& p, void* u) {
            of(u).note("encrypted_password");
            of(u).encryptedPassword = p.bytes;
        };
        c.on_authentication_response_received = [](const libbrevano::AuthenticationResponse& r, void* u) {
            auto& j = of(u);
            j.note("authentication_response");
            j.authError = r.error.str();
            j.replyJson = r.reply_json.str();
            j.email = r.email.str();
            j.sessionId = r.session_id.str();
            j.ispContractName = r.isp_contract_name.str();
            j.userId = r.user_id;
            j.hasPingRule = r.ping_rule.has_value();
        };
        c.on_city_received = [](const libbrevano::CityRecord&, void* u) { of(u).note("city"); };
        c.on_bridge_server_received = [](const libbrevano::BridgeServerRecord& b, void* u) {
            auto& j = of(u);
            j.note("bridge_server");
            j.bridgeIds.push_back(b.id);
            j.bridgeNames.push_back(b.name.str());
            j.bridgeIpv4.push_back(b.ipv4.version == 4 ? b.ipv4.ipv4() : 0);
        };
        c.on_final_server_received = [](const libbrevano::FinalServerRecord&, void* u) { of(u).note("final_server"); };
        c.on_datacenter_received = [](const libbrevano::DatacenterRecord& d, void* u) {
            of(u).note("datacenter");
            of(u).datacenterSubnetCounts.push_back(d.subnet_count);
        };
        c.on_datacenter_bridges_received = [](const libbrevano::DatacenterBridgesMap& m, void* u) {
            of(u).note("datacenter_bridges");
            of(u).datacenterBridges = m;
        };
        c.on_ip_groups_received = [](const libbrevano::IpGroups& g, void* u) {
            of(u).note("ip_groups");
            of(u).ipGroupCount = g.size();
        };
        c.on_app_received = [](std::shared_ptr<const libbrevano::AppRecord> a, void* u) {
            of(u).note("app");
            of(u).apps.push_back(a);
        };
        c.on_community_server_received = [](std::shared_ptr<const libbrevano::CommunityServerEntry> s, void* u) {
            of(u).note("community_server");
            of(u).communityServers.push_back(s);
        };
        return o;
    }

    // The order of first appearance of each callback name.
    std::vector<std::string> phases() const
    {
        std::vector<std::string> out;
        for (const auto& name : order)
            if (out.empty() || out.back() != name)
                out.push_back(name);
        return out;
    }
};

// Spawns `api.start(options)` on the library's event loop; the future holds its result.
inline std::future<libbrevano::Error> spawnStart(boost::asio::io_context& io, std::shared_ptr<libbrevano::API> api,
    std::shared_ptr<libbrevano::StartupOptions> options)
{
    auto promise = std::make_shared<std::promise<libbrevano::Error>>();
    auto result = promise->get_future();
    boost::asio::co_spawn(
        io, api->start(std::move(options)), [promise](std::exception_ptr error, libbrevano::Error outcome) {
            if (error)
                promise->set_exception(error);
            else
                promise->set_value(std::move(outcome));
        });
    return result;
}

} // namespace testsupport
