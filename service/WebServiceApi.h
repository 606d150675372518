#pragma once

#include "service/AccountState.h"
#include "service/Credentials.h"
#include "service/Http.h"
#include "service/SessionStore.h"
#include "service/World.h"

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace service {

// The service's sign-in codes that the client maps to its failure reasons.
namespace markers {
inline constexpr const char* tokenNotFound = "{0421372F-9B40-4D30-B169-C62D30E34E46}";
inline constexpr const char* externalTokenNotFound = "{34C75CAC-9264-465F-AE51-531B95177E64}";
inline constexpr const char* recaptchaRequired = "{fd40e9ec-4626-43cd-a173-d1340f59f29b};R61";
inline constexpr const char* recaptchaInvalid = "{e2383ac2-7e4e-486e-9ad8-a099dc2665be}";
inline constexpr const char* twoFactorRequired = "{8c573b11-3a63-4acd-b961-e766f1dbc6e1}";
} // namespace markers

// The web-service endpoints of the local service: sign-in, the sign-in data and the
// ping-for-games data. Sessions live as long as this object, or with a sessions file as long as
// that file: a service started again on it honours them.
class WebServiceApi {
public:
    using Logger = std::function<void(const std::string&)>;

    // The brief service statistics, given to requests that carry the access token (the client's
    // "stats_access_token" setting holds the same placeholder by default).
    static constexpr const char* statsPath = "/stats/brief";
    static constexpr const char* statsAccessToken = "local-stats-access-token";

    // `sessionsFile` empty: the sessions are kept in memory only. Else those the file holds are
    // honoured from the start (an unreadable file is set aside and logged, one naming an account
    // the world lacks is dropped), and every sign-in is written to it before it is answered.
    WebServiceApi(std::shared_ptr<const World> world, const std::string& passwordKeyPem, Logger log,
        const std::string& sessionsFile = {});

    // Adds the endpoints to the router.
    void install(Router& router);

    // From now on every session's requests are refused as the service does when the session's
    // authentication (or the user's password) expired.
    enum class SessionEnd { AuthenticationExpired, PasswordExpired };
    void endSessions(SessionEnd how);

    // Forgets every session (and clears the sessions file), as a new process of a service that
    // kept none knows none of the old one's: their requests are refused as unknown, and bridges
    // refuse their routes, until they sign in again.
    void forgetSessions();

    std::size_t sessionCount() const;
    // Whether the token is a session's that the service still honours. Any thread.
    bool hasSession(const std::string& token) const;

    // For the account endpoints (AccountEndpoints.h). Any thread.
    AccountState& accounts() { return state; }
    const World& worldPlayed() const { return *world; }
    // The account of the session whose bearer token the request carries; null when none.
    const Account* signedInAccount(const HttpRequestIn& request) const;
    // The password changed since the start, else the world's.
    std::string passwordOf(const Account& account) const;

private:
    struct Session {
        const Account* account = nullptr;
        ServerSelection selection;
    };

    HttpResponseOut login(const HttpRequestIn& request);
    HttpResponseOut initialData(const HttpRequestIn& request);
    HttpResponseOut pingForGames(const HttpRequestIn& request);
    HttpResponseOut stats(const HttpRequestIn& request);
    HttpResponseOut publicKey(const HttpRequestIn& request);
    // The session of the request's bearer token, or the refusal to send.
    std::optional<Session> authorize(const HttpRequestIn& request, HttpResponseOut& refusal) const;

    void say(const std::string& text) const;
    // Writes the sessions to the file, when there is one; a failure is logged (the sessions then
    // last only as long as this process). Called with `mutex` held.
    void keepSessions();

    std::shared_ptr<const World> world;
    PasswordKey passwordKey;
    Logger log;
    mutable std::mutex mutex;
    std::map<std::string, Session> sessions; // by SessionStore::hashOf the token
    std::optional<SessionStore> store;
    std::atomic<int> sessionEnd { -1 };
    AccountState state;
};

} // namespace service
