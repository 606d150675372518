#include "capture/winpkf/HardwareAddressCache.h"

#include "app/log/Log.h"

#include <QNetworkInterface>

void HardwareAddressCache::refresh(bool verbose)
{
    local.clear();
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto mac = parseMacAddress(interface.hardwareAddress().toStdString());
        if (!mac)
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            QHostAddress address = entry.ip();
            address.setScopeId(QString());
            local.insert(address, *mac);
            if (verbose)
                LOG(debug,
                    QStringLiteral("Cached address: %1 -> %2")
                        .arg(address.toString(), interface.hardwareAddress())
                        .toStdString());
        }
    }
}

bool HardwareAddressCache::lookupLocal(const QHostAddress& address, MacAddress& mac) const
{
    QHostAddress key = address;
    key.setScopeId(QString());
    const auto it = local.constFind(key);
    if (it == local.constEnd())
        return false;
    mac = *it;
    return true;
}

std::optional<MacAddress> HardwareAddressCache::parseMacAddress(const std::string& text)
{
    if (text.size() != 17)
        return std::nullopt;
    MacAddress mac {};
    for (std::size_t i = 0; i < 6; ++i) {
        if (i > 0 && text[i * 3 - 1] != ':')
            return std::nullopt;
        unsigned value = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            const char c = text[i * 3 + j];
            value <<= 4;
            if (c >= '0' && c <= '9')
                value |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                value |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                value |= unsigned(c - 'A' + 10);
            else
                return std::nullopt;
        }
        mac[i] = std::uint8_t(value);
    }
    return mac;
}
