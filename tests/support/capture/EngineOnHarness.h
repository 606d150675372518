#pragma once

// A capture engine (NetFilter back-end over the simulated source) started by a proxy whose local
// server relays through the harness's local service; one app, the harness's, with the rules a
// test gives. The engine and the run's control-block table are kept for the test.
#include "support/FakeCaptureContext.h"
#include "support/LogKeeper.h"
#include "support/ProxyHarness.h"
#include "support/nfapi/CaptureSocketOfTest.h"

#include "capture/WinpkFilterThread.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"
#include "proxy/Proxy.h"
#include "routes/network/NetworkMap.h"

#include <gtest/gtest.h>

#include <memory>

namespace capturetest {

class EngineOnHarness : public testing::Test {
protected:
    // `demoIpv6`: the harness's IPv6 final server and bridge exit (ProxyHarness), for a test
    // in a namespace of its own.
    explicit EngineOnHarness(const char* rules, bool demoIpv6 = false)
        : appRules(rules)
        , demoIpv6(demoIpv6)
    {
    }

    void SetUp() override
    {
        testsupport::LogKeeper::install();
        testsupport::LogKeeper::clear();
        harness = std::make_unique<proxytest::ProxyHarness>(DivertDriver::NetFilter, std::string(), demoIpv6);
        harness->deliverThroughDriver = true;
        app = harness->makeApp(
            proxytest::ProxyHarness::appId, proxytest::ProxyHarness::finalServer, QString::fromUtf8(appRules));
        registry = std::make_unique<AppsRegistry>(nullptr);
        registry->apps.insert(static_cast<int>(app->m_id), app);
        capture.registry = registry.get();
        capture.client = harness->client;
        capture.loopbackIsGameServer = true;
        if (demoIpv6) {
            // Its IPv6 address is what lets the engine proxify IPv6 flows to it.
            auto server = std::make_shared<FinalServer>();
            server->id = proxytest::ProxyHarness::finalServer;
            server->supports_ipv6 = true;
            capture.map = std::make_shared<NetworkMap>(std::vector<std::shared_ptr<const FinalServer>> { server });
        }
        CaptureContext::install(capture);
    }
    void TearDown() override
    {
        proxy.reset();
        engine.reset();
        CaptureContext::uninstall(capture);
        harness.reset();
        registry.reset();
    }

    void startProxy()
    {
        proxy = std::make_unique<Proxy>([this](DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> made) {
            table = made;
            return std::make_shared<WinpkFilterThread>(driver, std::move(made));
        });
        QObject::connect(proxy.get(), &Proxy::local_server_is_about_to_start,
            [this](std::shared_ptr<LocalServer> server) { harness->hook(server); });
        QObject::connect(proxy.get(), &Proxy::winpkf_thread_is_about_to_start,
            [this](std::shared_ptr<WinpkFilterThread> made) { engine = made; });
        ASSERT_TRUE(proxy->start(DivertDriver::NetFilter));
        ASSERT_TRUE(engine);
    }

    const char* appRules;
    bool demoIpv6;
    nfapitest::CaptureSocketOfTest captureSocket;
    std::unique_ptr<proxytest::ProxyHarness> harness;
    App* app = nullptr;
    std::unique_ptr<AppsRegistry> registry;
    FakeCaptureContext capture;
    std::unique_ptr<Proxy> proxy;
    std::shared_ptr<WinpkFilterThread> engine;
    std::shared_ptr<ProtocolControlBlocks> table; // the run's
};

} // namespace capturetest
