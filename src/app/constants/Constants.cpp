#include "app/constants/Constants.h"

namespace WsJson {
#define X(name, text) const QString name = QStringLiteral(text);
#include "app/constants/WsJsonKeys.inc"
#undef X
} // namespace WsJson

namespace GamesMappingKeys {
const QString APP_ID = QStringLiteral("app_id");
const QString STEAM_ID = QStringLiteral("steam_id");
const QString EPIC_PATH = QStringLiteral("epic_path");
const QString OTHER_PATHS = QStringLiteral("other_paths");
} // namespace GamesMappingKeys

const std::vector<ResetCommand> resetNetworkCommands = {
    { "ipconfig", { "/release" } },
    { "ipconfig", { "/renew" } },
    { "ipconfig", { "/flushdns" } },
    { "netsh", { "winsock", "reset" } },
    { "netsh", { "int", "6to4", "reset" } },
    { "netsh", { "int", "ip", "reset" } },
    { "netsh", { "int", "ipv4", "reset" } },
    { "netsh", { "int", "ipv6", "reset" } },
    { "netsh", { "int", "httpstunnel", "reset" } },
    { "netsh", { "int", "isatap", "reset" } },
    { "netsh", { "int", "portproxy", "reset" } },
    { "netsh", { "int", "tcp", "reset" } },
    { "netsh", { "int", "teredo", "reset" } },
};

const std::array<UninstallKey, 4> uninstallKeys = { {
    { 0, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
    { 0, L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
    { 1, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
    { 1, L"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall" },
} };

const std::wstring ultimatePlanName = L"Ultimate Performance (Brevano)";
const std::wstring crashHandlerPath = L".\\handler.exe";
const QString windowsProcessName = QStringLiteral("@winapp");

const QByteArray embeddedQtConf = QByteArrayLiteral("[Paths]\r\nQmlImports = qml\r\nPlugins = platforms");
