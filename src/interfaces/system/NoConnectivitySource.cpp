#include "interfaces/system/NoConnectivitySource.h"

std::unique_ptr<ConnectivitySource> ConnectivitySource::system(const QString&)
{
    return std::make_unique<NoConnectivitySource>(QStringLiteral("no connectivity service in this build"));
}
