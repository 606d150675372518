#include "monitoring/PingProtocols.h"

#include "app/storage/DiskStorage.h"

int parseUpperPingProtocol(const QString& text)
{
    if (text == QLatin1String("icmp"))
        return 1;
    if (text == QLatin1String("tcp"))
        return 2;
    if (text == QLatin1String("udp"))
        return 3;
    if (text == QLatin1String("tcp_udp"))
        return 4;
    return 0;
}

int parseLowerPingProtocol(const QString& text)
{
    if (text == QLatin1String("ipv4"))
        return 1;
    if (text == QLatin1String("ipv4_and_ipv6"))
        return 2;
    return 0;
}

std::pair<int, int> loadPingProtocols(DiskStorage* storage)
{
    if (!storage)
        return { 0, 0 };
    return { parseUpperPingProtocol(storage->routes.upperPingProtocols.read().toString()),
        parseLowerPingProtocol(storage->routes.lowerPingProtocols.read().toString()) };
}
