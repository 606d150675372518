#include "interfaces/system/NetworkManagerSource.h"

#include "interfaces/system/NoConnectivitySource.h"
#include "interfaces/system/SystemBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include <net/if.h>

namespace {

const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString nmPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString nmDeviceInterface = QStringLiteral("org.freedesktop.NetworkManager.Device");
constexpr uint nmConnectivityFull = 4;

bool sameState(const OsConnectivity& a, const OsConnectivity& b)
{
    if (a.size() != b.size())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.constFind(it.key());
        if (other == b.cend() || other->ipv4Internet != it->ipv4Internet || other->ipv6Internet != it->ipv6Internet)
            return false;
    }
    return true;
}

} // namespace

NetworkManagerSource::NetworkManagerSource(QDBusConnection bus)
    : bus(std::move(bus))
{
}

bool NetworkManagerSource::subscribe(std::function<void()> onChange, QString& error)
{
    if (!bus.isConnected()) {
        error = QStringLiteral("no system bus (%1)").arg(bus.lastError().message());
        return false;
    }
    // The bus itself answers this one, not NetworkManager.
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
    startReading();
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
    startReading();
    return last;
}

void NetworkManagerSource::startReading()
{
    if (reading) {
        readAgain = true;
        return;
    }
    reading = true;
    readAgain = false;
    fresh.clear();
    devicesPending = 0;
    const auto call = bus.asyncCall(
        QDBusMessage::createMethodCall(nmService, nmPath, nmService, QStringLiteral("GetDevices")), callTimeoutMs);
    auto* watcher = new QDBusPendingCallWatcher(call, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &NetworkManagerSource::onDevices);
}

void NetworkManagerSource::onDevices(QDBusPendingCallWatcher* watcher)
{
    watcher->deleteLater();
    const QDBusPendingReply<QList<QDBusObjectPath>> devices = *watcher;
    if (devices.isError()) {
        finishReading();
        return;
    }
    const quint64 number = ++readingNumber;
    for (const QDBusObjectPath& device : devices.value()) {
        QDBusMessage get = QDBusMessage::createMethodCall(nmService, device.path(), nmPropertiesInterface, "GetAll");
        get << nmDeviceInterface;
        auto* deviceWatcher = new QDBusPendingCallWatcher(bus.asyncCall(get, callTimeoutMs), this);
        connect(deviceWatcher, &QDBusPendingCallWatcher::finished, this,
            [this, number](QDBusPendingCallWatcher* w) { onDevice(w, number); });
        ++devicesPending;
    }
    if (devicesPending == 0)
        finishReading();
}

void NetworkManagerSource::onDevice(QDBusPendingCallWatcher* watcher, quint64 number)
{
    watcher->deleteLater();
    if (number != readingNumber || !reading)
        return;
    const QDBusPendingReply<QVariantMap> properties = *watcher;
    if (!properties.isError()) {
        const QVariantMap& p = properties.value();
        QString name = p.value(QStringLiteral("IpInterface")).toString();
        if (name.isEmpty())
            name = p.value(QStringLiteral("Interface")).toString();
        const unsigned index = name.isEmpty() ? 0 : ::if_nametoindex(name.toLocal8Bit().constData());
        if (index != 0 && p.contains(QStringLiteral("Ip4Connectivity"))) {
            auto& entry = fresh[int(index)];
            entry.ipv4Internet |= p.value(QStringLiteral("Ip4Connectivity")).toUInt() == nmConnectivityFull;
            entry.ipv6Internet |= p.value(QStringLiteral("Ip6Connectivity")).toUInt() == nmConnectivityFull;
        }
    }
    if (--devicesPending == 0)
        finishReading();
}

void NetworkManagerSource::finishReading()
{
    reading = false;
    const bool differs = !sameState(fresh, last);
    last = std::exchange(fresh, {});
    if (differs && changed)
        changed();
    if (readAgain)
        startReading();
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

std::unique_ptr<ConnectivitySource> ConnectivitySource::system(const QString& systemBusSocket)
{
    if (QString missing = missingSystemBus(systemBusSocket); !missing.isEmpty())
        return std::make_unique<NoConnectivitySource>(std::move(missing));
    return std::make_unique<NetworkManagerSource>();
}
