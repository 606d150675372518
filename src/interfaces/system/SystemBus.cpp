#include "interfaces/system/SystemBus.h"

#include <QFileInfo>

QString missingSystemBus(const QString& socket)
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SYSTEM_BUS_ADDRESS") || QFileInfo::exists(socket))
        return {};
    return QStringLiteral("no system bus (no socket at %1)").arg(socket);
}
