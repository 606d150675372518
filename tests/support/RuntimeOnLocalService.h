#pragma once

// A client runtime whose routing library talks to a local service running in this process and
// trusts its certificate; `signIn` starts it with the demo account and waits for the outcome.
#include "runtime/ClientBase.h"
#include "support/CommandLine.h"
#include "support/LocalService.h"
#include "support/LogKeeper.h"
#include "support/StartJournal.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class RuntimeOnLocalService : public testing::Test {
protected:
    RuntimeOnLocalService() = default;
    // The service playing another world than the shipped one.
    explicit RuntimeOnLocalService(std::shared_ptr<const service::World> world)
        : service(std::move(world))
    {
    }

    void SetUp() override
    {
        LogKeeper::install();
        client = std::make_shared<ClientBase>();
        ASSERT_TRUE(client->init(commandLine({ "--ws=" + service.address() })));
        client->api->web_service->set_trusted_certificates__threadsafe(LocalService::credentials().certificatePem);
    }
    void TearDown() override { client->stop(); }

    // The start with the demo account's password, through the journal's callbacks.
    std::future<libbrevano::Error> startSignIn()
    {
        return spawnStart(*client->ioContext, client->api,
            journal.options(LocalService::demoEmail, libbrevano::LoginByPassword { LocalService::demoPassword }));
    }

    void signIn()
    {
        const auto error = startSignIn().get();
        ASSERT_FALSE(error) << error.message();
    }

    LocalService service;
    std::shared_ptr<ClientBase> client;
    StartJournal journal;
};

} // namespace testsupport
