#include "interfaces/system/NetworkManagerSource.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <net/if.h>

namespace {

const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString nmPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString nmDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
constexpr uint nmConnectivityFull = 4;

QDBusMessage nmBlockingCall(const QDBusConnection& bus, QDBusMessage message)
{
    return bus.call(message, QDBus::Block, NetworkManagerSource::callTimeoutMs);
}

} // namespace

NetworkManagerSource::NetworkManagerSource()
    : bus(QDBusConnection::systemBus())
{
}

bool NetworkManagerSource::subscribe(std::function<void()> onChange, QString& error)
{
    if (!bus.isConnected()) {
        error = QStringLiteral("no system bus (%1)").arg(bus.lastError().message());
        return false;
    }
    const auto registered = bus.interface()->isServiceRegistered(nmService);
    if (!registered.isValid() || !registered.value()) {
        error = QStringLiteral("NetworkManager is not running");
        return false;
    }
    if (!bus.connect(nmService, QString(), nmPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
            SLOT(onPropertiesChanged(QDBusMessage)))) {
        error = QStringLiteral("cannot follow NetworkManager's changes (%1)").arg(bus.lastError().message());
        return false;
    }
    changed = std::move(onChange);
    return true;
}

void NetworkManagerSource::unsubscribe()
{
    if (!changed)
        return;
    bus.disconnect(nmService, QString(), nmPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
        SLOT(onPropertiesChanged(QDBusMessage)));
    changed = nullptr;
}

OsConnectivity NetworkManagerSource::interfaceConnectivity()
{
    OsConnectivity result;
    const QDBusReply<QList<QDBusObjectPath>> devices = nmBlockingCall(
        bus, QDBusMessage::createMethodCall(nmService, nmPath, nmService, QStringLiteral("GetDevices")));
    if (!devices.isValid())
        return result;
    for (const QDBusObjectPath& device : devices.value()) {
        QDBusMessage get = QDBusMessage::createMethodCall(nmService, device.path(), nmPropertiesInterface, "GetAll");
        get << nmDeviceInterface;
        const QDBusReply<QVariantMap> properties = nmBlockingCall(bus, get);
        if (!properties.isValid())
            continue;
        const QVariantMap& p = properties.value();
        QString name = p.value(QStringLiteral("IpInterface")).toString();
        if (name.isEmpty())
            name = p.value(QStringLiteral("Interface")).toString();
        const unsigned index = name.isEmpty() ? 0 : ::if_nametoindex(name.toLocal8Bit().constData());
        if (index == 0 || !p.contains(QStringLiteral("Ip4Connectivity")))
            continue;
        auto& entry = result[int(index)];
        entry.ipv4Internet |= p.value(QStringLiteral("Ip4Connectivity")).toUInt() == nmConnectivityFull;
        entry.ipv6Internet |= p.value(QStringLiteral("Ip6Connectivity")).toUInt() == nmConnectivityFull;
    }
    return result;
}

void NetworkManagerSource::onPropertiesChanged(const QDBusMessage& message)
{
    if (!changed || message.arguments().size() < 2)
        return;
    const QVariantMap properties = qdbus_cast<QVariantMap>(message.arguments().at(1));
    for (const char* key : { "Connectivity", "Ip4Connectivity", "Ip6Connectivity", "State" })
        if (properties.contains(QLatin1String(key))) {
            changed();
            return;
        }
}

std::unique_ptr<ConnectivitySource> ConnectivitySource::system()
{
    return std::make_unique<NetworkManagerSource>();
}
