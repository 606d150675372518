#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QTcpSocket;

// Finds the default gateway of the route the computer really uses to reach the internet: it
// connects to a public host, takes the local address the system chose for that connection, finds
// the interface that owns it (getifaddrs) and answers that interface's default gateway from the
// kernel's routing table (/proc/net/route, /proc/net/ipv6_route; the lowest metric wins).
//
// Contract: create, connect `found` and `failed`, call `find_default`, release the finder with
// deleteLater after the first answer. A second `find_default` closes the earlier attempt first,
// so only the newest can answer. GUI thread (any one thread with an event loop).
class GatewayFinder : public QObject {
    Q_OBJECT
public:
    enum class AllowIPv6 { Yes = 0, No = 1 };
    Q_ENUM(AllowIPv6)

    // One local address of one interface.
    struct InterfaceAddress {
        QString interfaceName;
        QHostAddress address;
    };

    explicit GatewayFinder(QObject* parent = nullptr);

    // Where the routing tables are read; tests point them at fixtures.
    QString ipv4RouteFile = QStringLiteral("/proc/net/route");
    QString ipv6RouteFile = QStringLiteral("/proc/net/ipv6_route");

    // The default gateway of the interface that owns `local`, from the routing table's text; none
    // when no interface owns it or its interface has no default route. Lines that do not parse
    // are skipped.
    static std::optional<QHostAddress> gatewayFor(
        const QHostAddress& local, const std::vector<InterfaceAddress>& interfaces, const QByteArray& routeTable);
    // The machine's interface addresses; none, with the reason in `error`, when the listing fails.
    static std::optional<std::vector<InterfaceAddress>> listInterfaces(QString& error);

public Q_SLOTS:
    void find_default(const QString& hostname, std::uint16_t port, AllowIPv6 allow_ipv6, const QHostAddress& bindAddr);
    void find_default(const QString& hostname, std::uint16_t port, AllowIPv6 allow_ipv6);
    void on_connected();

Q_SIGNALS:
    void found(const QString& address);
    void failed(const QString& error);

private:
    void finish(const QString* address, const QString& error);

    QTcpSocket* current = nullptr;
};
