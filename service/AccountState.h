#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace service {

// What the service learns about its accounts while it runs: the machines a user trusted with a
// two-factor code, the open two-factor challenges and the passwords changed since the start.
// Thread-safe.
class AccountState {
public:
    using Clock = std::chrono::steady_clock;

    // The code every challenge of this service accepts (it sends no mail).
    static constexpr const char* twoFactorCode = "424242";

    std::chrono::seconds challengeLifetime { 600 };
    // A new code is sent at most this often per challenge; tests set 0.
    std::chrono::seconds resendCooldown { 30 };

    // A sign-in from a machine the account does not trust yet: a challenge for the pair, sent now.
    void openChallenge(const std::string& email, const std::string& hwid);
    bool isTrusted(const std::string& email, const std::string& hwid) const;

    enum class Outcome { Done, CodeInvalid, ChallengeExpired, OnCooldown };
    // An empty e-mail (a sign-in through a provider, whose address the client does not know)
    // finds the challenge by the machine alone.
    Outcome trust(const std::string& email, const std::string& hwid, const std::string& code);
    Outcome resend(const std::string& email, const std::string& hwid);

    void setPassword(const std::string& email, const std::string& password);
    // The password set since the start, if any.
    std::optional<std::string> changedPassword(const std::string& email) const;

private:
    struct Challenge {
        std::string email;
        Clock::time_point opened;
        Clock::time_point lastSent;
    };
    // Of the machine; the e-mail must match unless it is empty.
    Challenge* findChallenge(const std::string& email, const std::string& hwid);

    mutable std::mutex mutex;
    std::map<std::string, Challenge> challenges; // by machine
    std::set<std::pair<std::string, std::string>> trusted; // (e-mail in lower case, machine)
    std::map<std::string, std::string> passwords; // by e-mail in lower case
};

} // namespace service
