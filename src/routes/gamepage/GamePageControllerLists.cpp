#include "routes/gamepage/GamePageController.h"

#include "app/log/Log.h"
#include "catalogue/AppsRegistry.h"
#include "catalogue/CommunityServer.h"
#include "catalogue/Overwatch.h"
#include "proxy/rules/ProxyRule.h"
#include "routes/gamepage/GamePageContext.h"

#include <QCoreApplication>
#include <QUrl>

QJsonArray GamePageController::buildContinentList()
{
    struct Entry {
        const char* source;
        QString name;
        const char* code;
    };
    // Built on each call, so the names are in the language shown now.
    const Entry entries[] = {
        { "world", QCoreApplication::translate("QObject", "All regions"), "" },
        { "africa", QCoreApplication::translate("QObject", "Africa"), "AF" },
        { "asia", QCoreApplication::translate("QObject", "Asia"), "AS" },
        { "northA", QCoreApplication::translate("QObject", "North America"), "NA" },
        { "southA", QCoreApplication::translate("QObject", "South America"), "SA" },
        { "europa", QCoreApplication::translate("QObject", "Europe"), "EU" },
        { "oceania", QCoreApplication::translate("QObject", "Oceania"), "OC" },
    };
    QJsonArray list;
    for (const Entry& entry : entries)
        list.append(QJsonObject {
            { QStringLiteral("source"), QString::fromLatin1(entry.source) },
            { QStringLiteral("regionName"), entry.name },
            { QStringLiteral("regionCode"), QString::fromLatin1(entry.code) },
        });
    return list;
}

QJsonArray GamePageController::buildCommunityServers(const App& app) const
{
    QJsonArray list;
    for (const auto& server : app.m_community_servers) {
        if (!server)
            continue;
        // The address is a URL of its own: encoded, so that its '?', '#' and '/' stay part of
        // the provider's id.
        const QString image = server->provider_image && !server->provider_image->address.empty()
            ? QStringLiteral("image://cache/%1")
                  .arg(QString::fromLatin1(
                      QUrl::toPercentEncoding(QString::fromStdString(server->provider_image->address))))
            : QString();
        list.append(QJsonObject {
            { QStringLiteral("id"), static_cast<int>(server->id) },
            { QStringLiteral("name"), QString::fromStdString(server->name) },
            { QStringLiteral("providerImage"), image },
            { QStringLiteral("ping"), 0 },
        });
    }
    return list;
}

QJsonObject GamePageController::getAppInfoById(int app_id) const
{
    AppsRegistry* registry = context.appsRegistry();
    if (!registry) {
        LOG(error, "Apps not initialized");
        return {};
    }
    const App* app = registry->findApp(app_id);
    if (!app) {
        LOG(error, makeFormat("App not found id: %1%") % app_id);
        return {};
    }
    return {
        { QStringLiteral("appId"), static_cast<int>(app->m_id) },
        { QStringLiteral("gameName"), app->m_name },
        { QStringLiteral("gameIcon"), QStringLiteral("image://appicon/%1").arg(app->m_id) },
        { QStringLiteral("category"), app->m_category },
    };
}

namespace {

// The rules' name of a destination server, as a place is written: the rules come lower-cased
// ("europe", "north america"), which read as identifiers beside the upper-case alias.
QString placeName(const std::string& name)
{
    QString text = QString::fromStdString(name);
    bool wordStart = true;
    for (QChar& c : text) {
        if (wordStart && c.isLower())
            c = c.toUpper();
        wordStart = c.isSpace();
    }
    return text;
}

} // namespace

void GamePageController::loadGameServers(App& app)
{
    auto& overwatch = static_cast<Overwatch&>(app);
    const std::string stored = overwatch.specific_ds_alias();
    QStringList servers;
    int selected = 0;
    if (app.m_rule_list) {
        for (const auto& rule : *app.m_rule_list) {
            if (!rule || rule->kind != ProxyRule::ForceRegion)
                continue;
            const std::string alias = rule->alias.value_or(std::string());
            if (alias == stored)
                selected = static_cast<int>(servers.size());
            servers.append(QStringLiteral("%1 (%2)").arg(
                QString::fromStdString(alias).toUpper(), placeName(rule->name.value_or(std::string()))));
        }
    }
    m_gameServers = servers;
    m_selectedGameServerIndex = selected;
    m_useSpecificGameServer = overwatch.use_specific_ds();
    Q_EMIT gameServersChanged(m_gameServers);
    Q_EMIT selectedGameServerIndexChanged(m_selectedGameServerIndex);
    Q_EMIT useSpecificGameServerChanged(m_useSpecificGameServer);
}
