#pragma once

#include <libbrevano/records.h>
#include <libbrevano/types.h>

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace libbrevano {

class RsaPublicKey;

// How a start signs in. The alternative's index is the login method's number: 0 none,
// 1 password, 2 saved (encrypted) password, 3 Google access token, 4 not offered by this
// library, 5 session token, 6 Discord access token.
struct LoginByPassword {
    std::string password;
};
struct LoginByStoredPassword {
    std::string encryptedPassword;
};
struct LoginByGoogleToken {
    std::string accessToken;
};
struct LoginByUnsupportedMethod {
    std::string text;
};
struct LoginBySessionToken {
    std::string sessionToken;
};
struct LoginByDiscordToken {
    std::string accessToken;
};
using LoginMethod = std::variant<std::monostate, LoginByPassword, LoginByStoredPassword, LoginByGoogleToken,
    LoginByUnsupportedMethod, LoginBySessionToken, LoginByDiscordToken>;

using PingedWebServices = boost::container::small_vector<PingedWebService, 5>;

// The start callbacks, in the order of their places. Each receives its record and the options'
// `userData`. Null entries are skipped. During a successful start they are called on the I/O
// thread in this order: public key, encrypted password (password sign-in only), authentication
// response; then, once the service accepted the sign-in: every bridge server, every final server,
// every datacenter, every city, the datacenters' bridges (once), the IP groups (once), every
// app, every community server.
struct StartCallbacks {
    void (*on_public_key_received)(std::shared_ptr<RsaPublicKey> key, BREVANO_USER_DATA) = nullptr;
    void (*on_encrypted_password_generated)(const EncryptedPassword& password, BREVANO_USER_DATA) = nullptr;
    void (*on_authentication_response_received)(const AuthenticationResponse& response, BREVANO_USER_DATA) = nullptr;
    void (*on_city_received)(const CityRecord& city, BREVANO_USER_DATA) = nullptr;
    void (*on_bridge_server_received)(const BridgeServerRecord& bridge, BREVANO_USER_DATA) = nullptr;
    void (*on_final_server_received)(const FinalServerRecord& server, BREVANO_USER_DATA) = nullptr;
    void (*unused)(BREVANO_USER_DATA) = nullptr; // a place this library never calls
    void (*on_datacenter_received)(const DatacenterRecord& datacenter, BREVANO_USER_DATA) = nullptr;
    void (*on_datacenter_bridges_received)(const DatacenterBridgesMap& bridges, BREVANO_USER_DATA) = nullptr;
    void (*on_ip_groups_received)(const IpGroups& groups, BREVANO_USER_DATA) = nullptr;
    void (*on_app_received)(std::shared_ptr<const AppRecord> app, BREVANO_USER_DATA) = nullptr;
    void (*on_community_server_received)(std::shared_ptr<const CommunityServerEntry> server, BREVANO_USER_DATA)
        = nullptr;
};

// Everything a start needs: who signs in, from which machine and client, and where the sign-in
// data goes. Default-constructed: texts and sets empty, branch mode absent, numbers and flags
// zero, callbacks and user data null.
struct StartupOptions {
    std::string email;
    LoginMethod loginMethod;
    std::string hardwareId;
    std::string processorId;
    std::string language;
    std::string clientVersion;
    std::string osName;
    std::string antivirusName;
    std::string firewallName;
    std::string userAgent;
    std::string recaptchaToken;
    std::uint32_t virtualMachine = 0;
    bool meteredNetwork = false;

    // Called on the I/O thread once the web services have been pinged, best first; may be
    // called again while the session runs.
    std::function<void(const PingedWebServices&)> on_webservices_pinged;
    // Called on the I/O thread with the service's datacenter-to-final-server pings, after the
    // community servers; may be called again while the session runs.
    std::function<void(std::shared_ptr<RemotePings>)> on_remote_pings_received;
    // Called on the I/O thread with the final-server-to-datacenter latencies at the end of every
    // ping run that ended without error (before the run's on_done).
    std::function<void(std::shared_ptr<DatacenterLatencies>)> on_datacenter_latencies_received;
    StartCallbacks callbacks;

    // Bridge ids the session may use; empty means all.
    std::set<int> restrictedBridges;
    // 0: only the servers of `serverBranches`; 1: the production servers and those of
    // `serverBranches`; absent: the production servers.
    std::optional<std::uint32_t> serverBranchMode;
    std::set<std::string> serverBranches;

    BREVANO_USER_DATA userData = nullptr;
};

} // namespace libbrevano
