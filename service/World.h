#pragma once

#include "service/NetworkPlan.h"

#include <libbrevano/types.h>
#include <libbrevano/wire.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace service {

// A world file that cannot be used. The text names the file, the place and what is wrong there,
// e.g. "default.json: apps[2].datacenterIds[0]: no datacenter with id 9".
class WorldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One user the service knows, with the ways its sign-in can be made to end.
struct Account {
    std::string email;
    std::string password;
    std::uint32_t userId = 0;
    std::int32_t affiliateId = 0;
    std::int32_t clientId = 0;
    QJsonObject location; // "ip", "region", "countryCode", "country", "city", "asn", "isp"
    BREVANO_CONTINENT continent = 0;
    std::optional<std::pair<std::string, std::string>> ispContract; // name, image address
    std::optional<QJsonObject> pingRule;
    bool requirePasswordChange = false;
    bool twoFactor = false; // answers with the two-factor marker
    std::string authError; // answers with this text whenever the credentials are right
    std::string recaptchaAnswer; // when set, a sign-in must carry this reCAPTCHA answer
    std::string googleToken; // access tokens accepted for this account
    std::string discordToken;
    std::vector<std::string> sessionTokens; // session tokens accepted besides those issued
};

// An in-app message the service publishes: the object as the client gets it ("id", "timestamp",
// "type", "content_type", "content" and whatever else the interface reads), for the accounts
// named (every account when none is).
struct UserMessage {
    QJsonObject message;
    std::set<std::string> recipients; // e-mail addresses in lower case
};

// The session restrictions a sign-in asks for.
struct ServerSelection {
    std::set<int> restrictedBridges;
    std::optional<std::uint32_t> branchMode; // 0 only these branches, 1 production and these
    std::set<std::string> branches;
};

// Everything the local service plays: accounts, servers, apps. Read once from one JSON file.
class World {
public:
    static World fromFile(const QString& path);
    // `name` prefixes every error text.
    static World fromJson(const QByteArray& text, const std::string& name);

    const std::vector<Account>& accounts() const { return accountList; }
    const Account* findAccount(const std::string& email) const;

    // The sign-in data for one session, in the wire format.
    QJsonObject initialData(const ServerSelection& selection) const;
    const QJsonObject& pingForGames() const { return pingForGamesDocument; }
    // The remote configuration's entries ({"key", "value"} texts); empty when the world has none.
    const QJsonArray& remoteConfig() const { return remoteConfigEntries; }
    // The surveys on offer (objects with at least "id", "slug", "slug_type", "questions").
    const QJsonArray& surveys() const { return surveyList; }
    // The home-page banners in the web service's form (objects with a "slug" and an
    // "available_locales" array of entries with a "locale"), in display order.
    const QJsonArray& banners() const { return bannerList; }
    // The in-app messages, in the world's order.
    const std::vector<UserMessage>& userMessages() const { return userMessageList; }
    // The update the service offers ({"version", "packageUrl"} texts); empty when none.
    const QJsonObject& update() const { return updateOffer; }

    // The world's servers as the client reads them; tests compare against these.
    const libbrevano::wire::InitialDataAnswer& servers() const { return parsed; }
    // The bridges and game servers the service runs.
    const NetworkPlan& network() const { return plan; }

private:
    std::vector<Account> accountList;
    QJsonObject sections;
    libbrevano::wire::InitialDataAnswer parsed;
    QJsonObject pingForGamesDocument;
    QJsonArray remoteConfigEntries;
    QJsonArray surveyList;
    QJsonArray bannerList;
    std::vector<UserMessage> userMessageList;
    QJsonObject updateOffer;
    NetworkPlan plan;
};

} // namespace service
