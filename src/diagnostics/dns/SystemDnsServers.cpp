#include "diagnostics/dns/SystemDnsServers.h"

#include "app/log/Log.h"

#include <QFile>
#include <QStringList>

#include <cerrno>

std::optional<std::pair<QString, QString>> systemDnsServers(const QString& resolverConfig)
{
    QFile file(resolverConfig);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        Log::error(QStringLiteral("[DNS] Cannot get network info: %1").arg(errno).toStdString());
        return std::nullopt;
    }
    QStringList servers;
    while (!file.atEnd() && servers.size() < 2) {
        const QString line = QString::fromUtf8(file.readLine()).simplified();
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() >= 2 && words[0] == QLatin1String("nameserver"))
            servers << words[1];
    }
    if (servers.isEmpty())
        return std::nullopt;
    return std::make_pair(servers.value(0), servers.value(1));
}
