#include "service/AccountState.h"

#include <QString>

namespace service {

namespace {

std::string lowerCase(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

} // namespace

void AccountState::openChallenge(const std::string& email, const std::string& hwid)
{
    std::lock_guard lock(mutex);
    const auto now = Clock::now();
    challenges[hwid] = Challenge { lowerCase(email), now, now };
}

bool AccountState::isTrusted(const std::string& email, const std::string& hwid) const
{
    std::lock_guard lock(mutex);
    return trusted.count({ lowerCase(email), hwid }) != 0;
}

AccountState::Challenge* AccountState::findChallenge(const std::string& email, const std::string& hwid)
{
    auto it = challenges.find(hwid);
    if (it == challenges.end())
        return nullptr;
    if (!email.empty() && it->second.email != lowerCase(email))
        return nullptr;
    if (Clock::now() - it->second.opened > challengeLifetime) {
        challenges.erase(it);
        return nullptr;
    }
    return &it->second;
}

AccountState::Outcome AccountState::trust(const std::string& email, const std::string& hwid, const std::string& code)
{
    std::lock_guard lock(mutex);
    auto* challenge = findChallenge(email, hwid);
    if (!challenge)
        return Outcome::ChallengeExpired;
    if (code != twoFactorCode)
        return Outcome::CodeInvalid;
    trusted.insert({ challenge->email, hwid });
    challenges.erase(hwid);
    return Outcome::Done;
}

AccountState::Outcome AccountState::resend(const std::string& email, const std::string& hwid)
{
    std::lock_guard lock(mutex);
    auto* challenge = findChallenge(email, hwid);
    if (!challenge)
        return Outcome::ChallengeExpired;
    const auto now = Clock::now();
    if (now - challenge->lastSent < resendCooldown)
        return Outcome::OnCooldown;
    challenge->lastSent = now;
    return Outcome::Done;
}

void AccountState::setPassword(const std::string& email, const std::string& password)
{
    std::lock_guard lock(mutex);
    passwords[lowerCase(email)] = password;
}

std::optional<std::string> AccountState::changedPassword(const std::string& email) const
{
    std::lock_guard lock(mutex);
    auto it = passwords.find(lowerCase(email));
    if (it == passwords.end())
        return std::nullopt;
    return it->second;
}

} // namespace service
