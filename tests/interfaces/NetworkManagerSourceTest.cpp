// NetworkManager's connectivity over a message bus of the test's own (a private bus daemon) with
// a stand-in NetworkManager that can hold its answers: the source never waits on the bus, and a
// reading that ends with a new state tells the subscriber.
#include "interfaces/system/NetworkManagerSource.h"

#include "support/TestSupport.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <net/if.h>

using testsupport::waitUntil;

namespace {

const QString nmService = QStringLiteral("org.freedesktop.NetworkManager");
const QString nmPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString devicePath = nmPath + QStringLiteral("/Devices/1");

// Answers GetDevices with one device (the loopback interface, full IPv4 connectivity) and that
// device's GetAll; while `hold` is set it keeps every question unanswered.
class FakeNetworkManager : public QDBusVirtualObject {
public:
    bool hold = true;
    std::vector<QDBusMessage> held;
    QDBusConnection* bus = nullptr;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        held.push_back(message);
        if (!hold)
            release();
        return true;
    }
    void release()
    {
        hold = false;
        for (const auto& message : std::exchange(held, {})) {
            if (message.member() == QLatin1String("GetDevices")) {
                bus->send(
                    message.createReply(QVariant::fromValue(QList<QDBusObjectPath> { QDBusObjectPath(devicePath) })));
            } else if (message.member() == QLatin1String("GetAll") && message.path() == devicePath) {
                const QVariantMap properties { { QStringLiteral("Interface"), QStringLiteral("lo") },
                    { QStringLiteral("Ip4Connectivity"), 4u }, { QStringLiteral("Ip6Connectivity"), 1u } };
                bus->send(message.createReply(QVariant(properties)));
            } else {
                bus->send(message.createErrorReply(QDBusError::UnknownMethod, message.member()));
            }
        }
    }
};

class NetworkManagerSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        daemon.start(QStringLiteral("dbus-daemon"), { "--session", "--nofork", "--print-address" });
        ASSERT_TRUE(daemon.waitForStarted());
        ASSERT_TRUE(waitUntil([&] { return daemon.canReadLine(); }));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        service
            = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, QStringLiteral("nm-service")));
        ASSERT_TRUE(service->isConnected());
        ASSERT_TRUE(service->registerService(nmService));
        fake.bus = service.get();
        ASSERT_TRUE(service->registerVirtualObject(nmPath, &fake, QDBusConnection::SubPath));
    }
    void TearDown() override
    {
        fake.release();
        service->unregisterObject(nmPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("nm-service"));
        QDBusConnection::disconnectFromBus(QStringLiteral("nm-client"));
        daemon.kill();
        daemon.waitForFinished();
    }

    QProcess daemon;
    QString address;
    std::unique_ptr<QDBusConnection> service;
    FakeNetworkManager fake;
};

} // namespace

TEST_F(NetworkManagerSourceTest, AHungServiceNeverHoldsTheCallerAndALateAnswerIsAnnounced)
{
    NetworkManagerSource source(QDBusConnection::connectToBus(address, QStringLiteral("nm-client")));
    // Far beyond any test's bound: a source that waited on the bus would hold the test here.
    source.callTimeoutMs = 600000;
    int changes = 0;
    QString error;
    ASSERT_TRUE(source.subscribe([&] { ++changes; }, error)) << error.toStdString();

    EXPECT_TRUE(source.interfaceConnectivity().isEmpty()) << "nothing read yet";
    EXPECT_TRUE(source.interfaceConnectivity().isEmpty());
    // The question reached the service and waits there, while this thread goes on.
    ASSERT_TRUE(waitUntil([&] { return !fake.held.empty(); }));
    EXPECT_EQ(changes, 0);

    fake.release();
    ASSERT_TRUE(waitUntil([&] { return changes > 0; }));
    const int loopback = int(::if_nametoindex("lo"));
    ASSERT_TRUE(waitUntil([&] { return source.interfaceConnectivity().contains(loopback); }));
    const auto state = source.interfaceConnectivity().value(loopback);
    EXPECT_TRUE(state.ipv4Internet);
    EXPECT_FALSE(state.ipv6Internet) << "3 is not full connectivity";

    // The same state read again announces nothing more.
    const int announced = changes;
    source.interfaceConnectivity();
    QCoreApplication::processEvents();
    ASSERT_TRUE(waitUntil([&] { return fake.held.empty(); }));
    EXPECT_EQ(changes, announced);
    source.unsubscribe();
}
