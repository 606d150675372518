#include "service/World.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>
#include <unordered_set>

namespace service {

namespace {

using libbrevano::wire::JsonReader;
using libbrevano::wire::MalformedJson;

const char* const sectionNames[] = { "bridges", "finalServers", "datacenters", "cities", "ipGroups", "apps",
    "communityServers", "bridgePings", "geolocations" };

Account readAccount(const JsonReader& v)
{
    v.expectObject();
    Account a;
    a.email = v["email"].text();
    if (a.email.empty())
        v["email"].fail("expected an e-mail address, found an empty text");
    a.password = v["password"].textOr("");
    a.userId = v["userId"].number<std::uint32_t>();
    a.affiliateId = v["affiliateId"].numberOr<std::int32_t>(0);
    a.clientId = v["clientId"].numberOr<std::int32_t>(0);
    if (const auto location = v["location"]; !location.isMissing()) {
        location.expectObject();
        for (const char* key : { "ip", "region", "countryCode", "country", "city", "asn", "isp" })
            location[key].textOr("");
        a.location = location.value().toObject();
    }
    if (!v["continent"].isMissing())
        a.continent = libbrevano::wire::readContinent(v["continent"]);
    if (const auto contract = v["ispContract"]; !contract.isMissing())
        a.ispContract = std::make_pair(contract["name"].text(), contract["imageUrl"].textOr(""));
    if (const auto rule = v["pingRule"]; !rule.isMissing()) {
        libbrevano::wire::readPingRule(rule);
        a.pingRule = rule.value().toObject();
    }
    a.requirePasswordChange = v["requirePasswordChange"].booleanOr(false);
    a.twoFactor = v["twoFactor"].booleanOr(false);
    a.authError = v["authError"].textOr("");
    a.recaptchaAnswer = v["recaptchaAnswer"].textOr("");
    a.googleToken = v["googleToken"].textOr("");
    a.discordToken = v["discordToken"].textOr("");
    const auto tokens = v["sessionTokens"];
    for (qsizetype i = 0, n = tokens.size(true); i < n; ++i)
        a.sessionTokens.push_back(tokens[i].text());
    return a;
}

// Every id of a section once; returns the set.
template <class T, class Id>
std::unordered_set<long long> uniqueIds(const JsonReader& root, const char* section, const std::vector<T>& items, Id id)
{
    std::unordered_set<long long> seen;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!seen.insert(static_cast<long long>(id(items[i]))).second)
            root[section][static_cast<qsizetype>(i)]["id"].fail("duplicate id " + std::to_string(id(items[i])));
    return seen;
}

void checkReferences(const JsonReader& list, const std::unordered_set<long long>& known, const char* what)
{
    for (qsizetype i = 0, n = list.size(true); i < n; ++i) {
        const auto id
            = list[i].integer(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        if (!known.count(id))
            list[i].fail(std::string("no ") + what + " with id " + std::to_string(id));
    }
}

} // namespace

World World::fromFile(const QString& path)
{
    QFile file(path);
    const std::string name = QFileInfo(path).fileName().toStdString();
    if (!file.open(QIODevice::ReadOnly))
        throw WorldError(path.toStdString() + ": cannot open: " + file.errorString().toStdString());
    return fromJson(file.readAll(), name);
}

World World::fromJson(const QByteArray& text, const std::string& name)
{
    World world;
    try {
        const auto root = JsonReader::parse(text);
        root.expectObject();
        world.parsed = libbrevano::wire::readInitialData(root);
        const auto& p = world.parsed;

        const auto bridges = uniqueIds(root, "bridges", p.bridges, [](const auto& b) { return b.id; });
        const auto finals = uniqueIds(root, "finalServers", p.finalServers, [](const auto& f) { return f.id; });
        const auto dcs = uniqueIds(root, "datacenters", p.datacenters, [](const auto& d) { return d.id; });
        const auto cities = uniqueIds(root, "cities", p.cities, [](const auto& c) { return c.id; });
        uniqueIds(root, "ipGroups", p.ipGroups, [](const auto& g) { return g->id; });
        const auto apps = uniqueIds(root, "apps", p.apps, [](const auto& a) { return a->id; });
        uniqueIds(root, "communityServers", p.communityServers, [](const auto& s) { return s->id; });

        for (qsizetype i = 0, n = root["datacenters"].size(true); i < n; ++i) {
            const auto dc = root["datacenters"][i];
            if (!cities.count(dc["cityId"].number<std::uint32_t>()))
                dc["cityId"].fail("no city with id " + std::to_string(dc["cityId"].number<std::uint32_t>()));
            checkReferences(dc["bridges"], bridges, "bridge");
            const auto pings = dc["remotePings"];
            for (qsizetype k = 0, m = pings.size(true); k < m; ++k) {
                const auto fs = pings[k]["finalServerId"];
                if (!finals.count(fs.number<std::int32_t>()))
                    fs.fail("no final server with id " + std::to_string(fs.number<std::int32_t>()));
            }
        }
        for (qsizetype i = 0, n = root["apps"].size(true); i < n; ++i) {
            const auto app = root["apps"][i];
            checkReferences(app["finalServerIds"], finals, "final server");
            checkReferences(app["datacenterIds"], dcs, "datacenter");
            for (qsizetype r = 0, m = app["regions"].size(true); r < m; ++r) {
                checkReferences(app["regions"][r]["finalServerIds"], finals, "final server");
                checkReferences(app["regions"][r]["datacenterIds"], dcs, "datacenter");
            }
        }
        for (qsizetype i = 0, n = root["communityServers"].size(true); i < n; ++i) {
            const auto server = root["communityServers"][i];
            if (!apps.count(server["appId"].number<std::int32_t>()))
                server["appId"].fail("no app with id " + std::to_string(server["appId"].number<std::int32_t>()));
            checkReferences(server["finalServerIds"], finals, "final server");
            checkReferences(server["datacenterIds"], dcs, "datacenter");
        }

        world.plan = NetworkPlan::read(root, p);

        const auto accounts = root["accounts"];
        for (qsizetype i = 0, n = accounts.size(true); i < n; ++i) {
            auto account = readAccount(accounts[i]);
            if (world.findAccount(account.email))
                accounts[i]["email"].fail("duplicate account " + account.email);
            world.accountList.push_back(std::move(account));
        }

        if (const auto pfg = root["pingForGames"]; !pfg.isMissing()) {
            pfg.expectObject();
            world.pingForGamesDocument = pfg.value().toObject();
        } else {
            world.pingForGamesDocument = QJsonObject { { "regionsByAppId", QJsonObject() } };
        }
        if (const auto config = root["remoteConfig"]; !config.isMissing()) {
            // The remote configuration's entries: {"key": text, "value": text}.
            for (qsizetype i = 0, n = config.size(true); i < n; ++i) {
                config[i].expectObject();
                config[i]["key"].text();
                config[i]["value"].text();
            }
            world.remoteConfigEntries = config.value().toArray();
        }
        if (const auto surveys = root["surveys"]; !surveys.isMissing()) {
            for (qsizetype i = 0, n = surveys.size(true); i < n; ++i) {
                surveys[i].expectObject();
                surveys[i]["slug"].text();
            }
            world.surveyList = surveys.value().toArray();
        }
        if (const auto banners = root["banners"]; !banners.isMissing()) {
            for (qsizetype i = 0, n = banners.size(true); i < n; ++i) {
                banners[i].expectObject();
                banners[i]["slug"].text();
                const auto locales = banners[i]["available_locales"];
                for (qsizetype k = 0, m = locales.size(true); k < m; ++k)
                    locales[k]["locale"].text();
            }
            world.bannerList = banners.value().toArray();
        }
        if (const auto messages = root["userMessages"]; !messages.isMissing()) {
            std::set<std::int64_t> ids;
            for (qsizetype i = 0, n = messages.size(true); i < n; ++i) {
                const auto entry = messages[i];
                entry.expectObject();
                const auto id = entry["id"].number<std::int64_t>();
                if (id < 0)
                    entry["id"].fail("a message id is not negative");
                if (!ids.insert(id).second)
                    entry["id"].fail("duplicate message " + std::to_string(id));
                if (entry["timestamp"].number<std::int64_t>() < 0)
                    entry["timestamp"].fail("a message timestamp is not negative");
                entry["type"].text();
                entry["content_type"].text();
                entry["content"].text();
                UserMessage message;
                const auto recipients = entry["recipients"];
                for (qsizetype k = 0, m = recipients.size(true); k < m; ++k) {
                    const std::string email = recipients[k].text();
                    if (!world.findAccount(email))
                        recipients[k].fail("no account " + email);
                    message.recipients.insert(QString::fromStdString(email).trimmed().toLower().toStdString());
                }
                message.message = entry.value().toObject();
                message.message.remove(QStringLiteral("recipients"));
                world.userMessageList.push_back(std::move(message));
            }
        }
        if (const auto update = root["update"]; !update.isMissing()) {
            update.expectObject();
            update["version"].text();
            update["packageUrl"].text();
            world.updateOffer = update.value().toObject();
        }
        const QJsonObject object = root.value().toObject();
        for (const char* section : sectionNames)
            world.sections.insert(QLatin1String(section), object.value(QLatin1String(section)).toArray());
    } catch (const MalformedJson& e) {
        throw WorldError(name + ": " + e.what());
    }
    return world;
}

const Account* World::findAccount(const std::string& email) const
{
    const QString wanted = QString::fromStdString(email).trimmed();
    for (const auto& account : accountList)
        if (QString::fromStdString(account.email).compare(wanted, Qt::CaseInsensitive) == 0)
            return &account;
    return nullptr;
}

QJsonObject World::initialData(const ServerSelection& selection) const
{
    auto allowed = [&](const libbrevano::wire::Bridge& bridge) {
        if (!selection.restrictedBridges.empty() && !selection.restrictedBridges.count(bridge.id))
            return false;
        if (!selection.branchMode)
            return bridge.branch.empty();
        const bool listed = selection.branches.count(bridge.branch) != 0;
        return *selection.branchMode == 0 ? listed : (bridge.branch.empty() || listed);
    };
    std::set<int> kept;
    QJsonArray bridges;
    const QJsonArray allBridges = sections.value("bridges").toArray();
    for (std::size_t i = 0; i < parsed.bridges.size(); ++i) {
        if (allowed(parsed.bridges[i])) {
            kept.insert(parsed.bridges[i].id);
            bridges.append(allBridges.at(static_cast<qsizetype>(i)));
        }
    }
    QJsonArray datacenters;
    for (const auto& value : sections.value("datacenters").toArray()) {
        QJsonObject dc = value.toObject();
        QJsonArray ids;
        for (const auto& id : dc.value("bridges").toArray())
            if (kept.count(id.toInt()))
                ids.append(id);
        dc.insert("bridges", ids);
        datacenters.append(dc);
    }
    QJsonArray bridgePings;
    for (const auto& value : sections.value("bridgePings").toArray()) {
        const QJsonObject ping = value.toObject();
        if (kept.count(ping.value("from").toInt()) && kept.count(ping.value("to").toInt()))
            bridgePings.append(ping);
    }
    QJsonObject answer = sections;
    answer.insert("bridges", bridges);
    answer.insert("bridgePings", bridgePings);
    answer.insert("datacenters", datacenters);
    return answer;
}

} // namespace service
