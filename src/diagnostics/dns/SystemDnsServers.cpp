#include "diagnostics/dns/SystemDnsServers.h"

#include "app/log/Log.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>

namespace {

const QString stubAddress = QStringLiteral("127.0.0.53");

// The first two "nameserver" addresses of a resolver configuration; nullopt when it cannot be read.
std::optional<QStringList> nameservers(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QStringList servers;
    while (!file.atEnd() && servers.size() < 2) {
        const QString line = QString::fromUtf8(file.readLine()).simplified();
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 2 && words[0] == QLatin1String("nameserver"))
            servers << words[1];
    }
    return servers;
}

} // namespace

std::optional<std::pair<QString, QString>> systemDnsServers(
    const QString& resolverConfig, const QString& stubUpstreamConfig)
{
    auto servers = nameservers(resolverConfig);
    if (!servers) {
        Log::error(QStringLiteral("[DNS] Cannot get network info: %1").arg(errno).toStdString());
        return std::nullopt;
    }
    const bool onlyStub = !servers->isEmpty()
        && std::all_of(servers->cbegin(), servers->cend(), [](const QString& s) { return s == stubAddress; });
    if (onlyStub) {
        auto upstream = nameservers(stubUpstreamConfig);
        servers = upstream ? *upstream : QStringList {};
        servers->removeAll(stubAddress);
    }
    if (servers->isEmpty())
        return std::nullopt;
    return std::make_pair(servers->value(0), servers->value(1));
}
