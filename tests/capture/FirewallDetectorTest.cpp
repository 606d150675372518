// The firewall detector: its made-up hardware address and test frame, and the whole test run by
// the WinpkFilter packet thread over a TAP device in a network namespace of the test's own, where
// the kernel answers the forged SYN unless a drop rule there blocks the local proxy's port.
#include "support/FakeCaptureContext.h"

#include "LogKeeper.h"
#include "TestSupport.h"
#include "capture/WinpkFilterThread.h"
#include "capture/winpkf/FirewallDetector.h"
#include "capture/winpkf/WinpkFilter.h"
#include "ndisapi/FrameBuilder.h"

#include <ndisapi/driver.h>
#include <ndisapi/tap.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSignalSpy>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using capturetest::FakeCaptureContext;
using testsupport::LogKeeper;

namespace {

MacAddress mac(std::uint8_t last, std::uint8_t fifth = 0)
{
    return { 0x02, 0, 0, 0, fifth, last };
}

} // namespace

TEST(FirewallDetector, TheMadeUpAddressIsNoAdaptersOwn)
{
    LogKeeper::install();
    LogKeeper::clear();
    std::vector<MacAddress> everyCandidate;
    for (int last = 0; last < 256; ++last)
        everyCandidate.push_back(mac(std::uint8_t(last)));
    struct Case {
        const char* what;
        std::vector<MacAddress> adapters;
        std::optional<MacAddress> expected;
    };
    const Case cases[] = {
        { "the next free one", { mac(0x10), mac(0x11) }, mac(0x12) },
        { "255 wraps to 1", { mac(0xff) }, mac(0x01) },
        { "no adapters", {}, FirewallDetector::fallbackMac },
        { "every candidate taken", everyCandidate, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FirewallDetector::generate_unique_mac(c.adapters), c.expected);
    }
    EXPECT_EQ(
        LogKeeper::count("[FirewallDetector] No network adapters, use predefined unique MAC: AC:22:0B:4F:57:89", 1), 1);
    EXPECT_EQ(LogKeeper::count("[FirewallDetector] Excedeed maximum number of attempts", 0), 1);
}

TEST(FirewallDetector, TheTestFrameIsAValidSynToTheLocalProxy)
{
    const auto frame = FirewallDetector::testFrame(
        mac(1), mac(2), QHostAddress("93.184.216.34"), 443, QHostAddress("10.77.0.1"), 5000);
    const frames::Bytes bytes(frame.buffer, frame.buffer + frame.length);
    ASSERT_EQ(bytes.size(), 54u);
    EXPECT_EQ(frame.deviceFlags, ndisapi::PACKET_FLAG_ON_RECEIVE);
    EXPECT_EQ(bytes[16] << 8 | bytes[17], 40);
    EXPECT_EQ(frames::tcpFlags(bytes), 0x02);
    EXPECT_EQ(frames::sourceAddress(bytes), "93.184.216.34");
    EXPECT_EQ(frames::sourcePort(bytes), 443);
    EXPECT_EQ(frames::destinationAddress(bytes), "10.77.0.1");
    EXPECT_EQ(frames::destinationPort(bytes), 5000);
    EXPECT_TRUE(frames::checksumsValid(bytes));
    EXPECT_EQ(frames::Bytes(bytes.begin(), bytes.begin() + 6), frames::Bytes({ 2, 0, 0, 0, 0, 1 }));
}

namespace {

constexpr const char* namespaceVariable = "BREVANO_FIREWALL_TEST_NAMESPACE";

bool ip(const QStringList& arguments)
{
    QProcess run;
    run.start("ip", arguments);
    return run.waitForFinished(testsupport::walkStepBoundMs) && run.exitStatus() == QProcess::NormalExit
        && run.exitCode() == 0;
}

// A listening TCP socket on every address, standing for the local proxy.
int listenAnywhere(std::uint16_t& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in any {};
    any.sin_family = AF_INET;
    socklen_t size = sizeof any;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&any), size) != 0 || ::listen(fd, 8) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&any), &size) != 0)
        return -1;
    port = ntohs(any.sin_port);
    return fd;
}

// One run of the packet thread with the detector; the engine's specific errors.
int firewallErrors(FakeCaptureContext& capture, std::uint16_t proxyPort)
{
    auto engine
        = std::make_shared<WinpkFilterThread>(DivertDriver::WinpkFilter, std::make_shared<ProtocolControlBlocks>());
    engine->set_local_tcp_ports(proxyPort, proxyPort);
    engine->set_local_udp_port(proxyPort);
    QSignalSpy specific(engine.get(), &PacketFilter::specific_error_occurred);
    EXPECT_TRUE(engine->start());
    const bool decided = testsupport::waitUntil(
        [&] { return LogKeeper::count("[FirewallDetector] Received reply from LS", 4) + specific.count() > 0; });
    EXPECT_TRUE(decided) << "no verdict";
    engine->stop(true);
    const int errors = int(specific.count());
    // The packet thread's last reference comes back to this thread: let it go here.
    std::weak_ptr<WinpkFilterThread> gone = engine;
    engine.reset();
    EXPECT_TRUE(testsupport::waitUntil([&] { return gone.expired(); }));
    return errors;
}

} // namespace

// Run inside a namespace the test makes: the test re-runs itself under `unshare -rn`. Not under
// ThreadSanitizer: its runtime (clang 14) fails its own check when Qt starts a process (the clone
// of QProcess), so the suite is left out of the tsan label.
TEST(FirewallDetectorInNamespace, QuietNormallyAndReportsADropRuleOnTheProxyPort)
{
    if (qEnvironmentVariableIsEmpty(namespaceVariable)) {
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(namespaceVariable, "1");
        run.setProcessEnvironment(environment);
        run.start("unshare",
            { "-rn", QCoreApplication::applicationFilePath(),
                "--gtest_filter=FirewallDetectorInNamespace.QuietNormallyAndReportsADropRuleOnTheProxyPort" });
        if (!run.waitForStarted(testsupport::walkStepBoundMs))
            GTEST_SKIP() << "network namespaces are refused here: unshare cannot run";
        // The whole test case inside: ctest's bound of the entry is the one that counts.
        ASSERT_TRUE(run.waitForFinished(90000));
        const QString output = QString::fromLocal8Bit(run.readAll());
        if (output.startsWith("unshare:"))
            GTEST_SKIP() << "network namespaces are refused here: " << output.trimmed().toStdString();
        if (output.contains("[  SKIPPED ]"))
            GTEST_SKIP() << "skipped inside the namespace: " << output.toStdString();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        return;
    }

    LogKeeper::install();
    LogKeeper::clear();
    ndisapi::TapPort tap("brfw0");
    if (!tap.valid())
        GTEST_SKIP() << "TAP devices are refused here: " << tap.error();
    // The test host 198.41.0.9 is a neighbour on the TAP link whose address is known, so the
    // kernel's answers leave at once; the link's range is not special-purpose, so the driver's
    // table hands its frames to the packet thread.
    ASSERT_TRUE(ip({ "link", "set", "lo", "up" }));
    ASSERT_TRUE(ip({ "addr", "add", "198.41.0.1/24", "dev", "brfw0" }));
    ASSERT_TRUE(ip({ "link", "set", "brfw0", "up" }));
    ASSERT_TRUE(
        ip({ "neigh", "add", "198.41.0.9", "lladdr", "02:00:00:00:00:99", "dev", "brfw0", "nud", "permanent" }));
    std::uint16_t proxyPort = 0;
    const int listener = listenAnywhere(proxyPort);
    ASSERT_GE(listener, 0);

    auto driver = ndisapi::Driver::load(WinpkFilter::instanceName);
    const auto adapter = driver->addAdapter({ "brfw0", tap.mac() }, &tap);
    tap.attach(driver, adapter);
    FakeCaptureContext capture;
    capture.firewallHost = { QStringLiteral("198.41.0.9"), 443 };
    CaptureContext::install(capture);

    EXPECT_EQ(firewallErrors(capture, proxyPort), 0) << [] {
        std::string text;
        for (const auto& line : LogKeeper::lines())
            text += line + "\n";
        return text;
    }();
    EXPECT_EQ(LogKeeper::count("[FirewallDetector] Send test packet via adapter", 4), 1);

    // A rule that drops what arrives on the TAP link for the proxy's port, looked at before the
    // local addresses are. A new port: the kernel still repeats its answer to the first test.
    std::uint16_t blockedPort = 0;
    const int blockedListener = listenAnywhere(blockedPort);
    ASSERT_GE(blockedListener, 0);
    ASSERT_TRUE(ip({ "rule", "del", "pref", "0" }));
    ASSERT_TRUE(ip({ "rule", "add", "pref", "100", "lookup", "local" }));
    ASSERT_TRUE(ip({ "rule", "add", "pref", "10", "iif", "brfw0", "ipproto", "tcp", "dport",
        QString::number(blockedPort), "blackhole" }));
    LogKeeper::clear();
    EXPECT_EQ(firewallErrors(capture, blockedPort), 1);
    EXPECT_EQ(LogKeeper::count("[FirewallDetector] Reply from LS has not been received", 1), 1);

    CaptureContext::uninstall(capture);
    tap.detach();
    ndisapi::Driver::unload(WinpkFilter::instanceName);
    ::close(listener);
    ::close(blockedListener);
}
