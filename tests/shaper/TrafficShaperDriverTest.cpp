// The engine over the driver stand-in's own flow control, with a simulated program: its socket is
// attached to its program's context, the context counts what it sends, and the driver's stop
// leaves nothing behind.
#include "shaper/ShaperFixture.h"

#include "support/nfapi/CaptureSocketOfTest.h"
#include "support/nfapi/RecordingHandler.h"
#include "support/nfapi/UdpPeer.h"

#include <nfapi/inprocess.h>

namespace {

using shapertest::ShaperTest;

class DriverShaperTest : public ShaperTest {
protected:
    void SetUp() override
    {
        ShaperTest::SetUp();
        ASSERT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS);
    }
    void TearDown() override { nfapi::nf_free(); }

    std::shared_ptr<TrafficShaper> makeOnDriver()
    {
        TrafficShaper::Dependencies deps;
        deps.io = io;
        deps.flowControl = systemFlowControl();
        deps.processes = processes;
        return std::make_shared<TrafficShaper>(std::move(deps));
    }

    nfapitest::CaptureSocketOfTest captureSocket;
    nfapitest::RecordingHandler handler;
};

TEST_F(DriverShaperTest, AProgramsDatagramsAreCountedInItsContext)
{
    const QString path = QStringLiteral("/opt/Tools/downloader");
    processes->add(4343, 1, path);
    EXPECT_TRUE(settings().downstreamLimit.write(1000 * 1024 / 8));
    EXPECT_TRUE(settings().isEnabled.write(true));
    auto shaper = makeOnDriver();
    ASSERT_TRUE(shaper->reinitialize());
    ASSERT_TRUE(shaper->setRule(path, { ShapingPolicy::CustomLimit, 500, 0 }, {}));

    nfapi::inprocess::SimulatedProcess program(4343, path.toStdString());
    nfapitest::UdpPeer server;
    auto socket = program.openUdp("127.0.0.1");
    const auto shapingClass = shaper->bindEndpoint(socket->id(), EndpointShaper::Udp, 4343);
    ASSERT_TRUE(shapingClass);
    EXPECT_EQ(shapingClass->name, path);
    ASSERT_TRUE(shaper->shapeEndpoint(socket->id(), EndpointShaper::Udp, shapingClass, true, false, nullptr));
    socket->sendTo(server.address(), "12345");
    ASSERT_TRUE(server.receive());
    EXPECT_EQ(shaper->classStats(shapingClass), std::make_pair(quint64(0), quint64(5)));

    // The driver's contexts go with the engine's reset; the socket then passes unshaped.
    const auto handle = shapingClass->ruleHandle.load();
    shaper->reset();
    nfapi::NF_FLOWCTL_STAT stat {};
    EXPECT_EQ(nfapi::nf_getFlowCtlStat(handle, &stat), nfapi::NF_STATUS_FAIL);
    EXPECT_EQ(shaper->getClass(path), nullptr);
}

TEST_F(DriverShaperTest, SetUpFailsWithoutTheDriver)
{
    nfapi::nf_free();
    auto shaper = makeOnDriver();
    EXPECT_FALSE(shaper->reinitialize());
    EXPECT_EQ(testsupport::LogKeeper::count("Nfsdk init global flow control (#0) failed: NOT_INITIALIZED", 0), 1);
    ASSERT_EQ(nfapi::nf_init("davizevi", &handler), nfapi::NF_STATUS_SUCCESS);
}

} // namespace
