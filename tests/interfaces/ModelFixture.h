#pragma once

// The interface model over a described system: fake interface list, connectivity service and
// application, with a running routing-library runtime and a recording network map for the
// hand-overs.
#include "interfaces/NetworkInterfacesModel.h"

#include "interfaces/NlmConnectivityMonitor.h"
#include "runtime/ClientBase.h"
#include "runtime/net/ConnectivityProbe.h"
#include "support/CommandLine.h"
#include "support/ScriptedLibraryMap.h"
#include "support/interfaces/FakeConnectivitySource.h"
#include "support/interfaces/FakeInterfaceQueries.h"
#include "support/interfaces/FakeInterfacesContext.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace interfacestest {

// Addresses of documentation ranges that this machine does not own: a probe bound to one fails
// at once and answers offline, without sending anything.
inline const QString macA = QStringLiteral("02:00:00:00:00:0A");
inline const QString macB = QStringLiteral("02:00:00:00:00:0B");
inline const QString macC = QStringLiteral("02:00:00:00:00:0C");

struct ModelFixture {
    FakeInterfacesContext* context;
    FakeInterfaceQueries* queries;
    FakeConnectivitySource* source;
    // The routing library the hand-overs reach: a running runtime and a recording network map.
    std::shared_ptr<ClientBase> client = std::make_shared<ClientBase>();
    std::shared_ptr<testsupport::ScriptedLibraryMap> map = std::make_shared<testsupport::ScriptedLibraryMap>();
    std::unique_ptr<NetworkInterfacesModel> model;

    explicit ModelFixture(bool noNlm = false, bool multiInternet = false, const QString& macs = {})
    {
        EXPECT_TRUE(client->init(testsupport::commandLine()));
        auto c = std::make_unique<FakeInterfacesContext>();
        c->client = client;
        c->map = map;
        auto q = std::make_unique<FakeInterfaceQueries>();
        auto s = std::make_unique<FakeConnectivitySource>();
        context = c.get();
        queries = q.get();
        source = s.get();
        context->noNlm = noNlm;
        context->multiInternet = multiInternet;
        context->macs = macs;
        model = std::make_unique<NetworkInterfacesModel>(std::move(c), nullptr, std::move(q), std::move(s));
        model->probeSetup = [](ConnectivityProbe& probe) {
            probe.resolverHost = QStringLiteral("127.0.0.1");
            probe.resolverPort = 9;
        };
        model->setIntervals(20ms, 200ms);
        model->connectivityMonitor()->setDebounceInterval(10ms);
    }
    ~ModelFixture()
    {
        model.reset();
        client->stop();
    }

    // An interface with an IPv4 internet route, reported online (or not) by the system.
    void addInterface(
        int index, const QString& name, const QString& mac, const QString& ip, bool online = true, int routeBits = 1)
    {
        queries->system.push_back(FakeInterfaceQueries::makeInterface(index, name, mac, { ip }));
        queries->routes.insert(index, routeBits);
        queries->devices.insert(index, QStringLiteral("e1000e"));
        if (online)
            source->report.insert(index, { true, true });
    }

    QStringList activeNames() const { return namesOf(model->activeInterfaces()); }
    QStringList miNames() const { return namesOf(model->miInterfacesJson()); }
    static QStringList namesOf(const QJsonArray& array)
    {
        QStringList names;
        for (const auto& v : array)
            names << QStringLiteral("%1:%2")
                         .arg(v[QStringLiteral("name")].toString())
                         .arg(v[QStringLiteral("priority")].toInt());
        return names;
    }
};

} // namespace interfacestest
