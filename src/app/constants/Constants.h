#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <vector>

// Keys and fixed values of the JSON exchanged with the surveys, banners and analytics services.
// Each exists once in the program.
namespace WsJson {
#define X(name, text) extern const QString name;
#include "app/constants/WsJsonKeys.inc"
#undef X
} // namespace WsJson

// Header names are sent with exactly this case.
namespace WsHttp {
inline const QByteArray ACCEPT = QByteArrayLiteral("accept");
inline const QByteArray AUTHORIZATION = QByteArrayLiteral("Authorization");
inline const QByteArray CONTENT_TYPE = QByteArrayLiteral("Content-Type");
inline const QByteArray APPLICATION_JSON = QByteArrayLiteral("application/json");
inline const QByteArray BANNERS = QByteArrayLiteral("banners");
inline const QByteArray SURVEYS = QByteArrayLiteral("surveys");
} // namespace WsHttp

// Fields of each record of the built-in games mapping.
namespace GamesMappingKeys {
extern const QString APP_ID;
extern const QString STEAM_ID;
extern const QString EPIC_PATH;
extern const QString OTHER_PATHS;
} // namespace GamesMappingKeys

struct ResetCommand {
    QString program;
    QStringList arguments;
};
// The network reset runs these one after another, in this order.
extern const std::vector<ResetCommand> resetNetworkCommands;

struct UninstallKey {
    int hive; // 0 local machine, 1 current user
    std::wstring subkey;
};
// Where installed programs are listed, read in this order.
extern const std::array<UninstallKey, 4> uninstallKeys;

extern const std::wstring ultimatePlanName;
extern const std::wstring crashHandlerPath;
extern const QString windowsProcessName;

// The built-in Qt configuration text. It is kept as data only: on this machine Qt's plugins
// live in the system folders, and registering it would point Qt away from them.
extern const QByteArray embeddedQtConf;
