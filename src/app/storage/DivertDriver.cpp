#include "app/storage/DivertDriver.h"

std::optional<DivertDriver> packetDriverFromName(const QString& name)
{
    if (name == QLatin1String("winpkf"))
        return DivertDriver::WinpkFilter;
    if (name == QLatin1String("nfsdk"))
        return DivertDriver::NetFilter;
    return std::nullopt;
}

QString packetDriverName(DivertDriver driver)
{
    switch (driver) {
    case DivertDriver::WinpkFilter: return QStringLiteral("winpkf");
    case DivertDriver::NetFilter: return QStringLiteral("nfsdk");
    }
    return {};
}
