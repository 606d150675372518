#include "runtime/ClientBase.h"

#include "app/cli/CommandLineInterface.h"

#include <win/process.h>

#include <cstdint>
#include <cstdlib>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

ClientBase::ClientBase()
    : ClientBase(Tuning {})
{
}

ClientBase::ClientBase(Tuning tuning)
    : ClientBase(ServiceEvents {}, tuning)
{
}

ClientBase::ClientBase(ServiceEvents events, Tuning tuning)
    : ioContext(std::make_shared<boost::asio::io_context>())
    , api(std::make_shared<libbrevano::API>(ioContext))
    , tuning(tuning)
    , events(events)
{
}

ClientBase::~ClientBase()
{
    // The stop signal is registered with the event loop, so it goes first.
    stopWaiter.reset();
}

bool ClientBase::init(const CommandLineInterface& cli)
{
    auto self = shared_from_this();
    const int signal = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    stopping.store(false);
    if (signal < 0) {
        LOG(error, "[ClientBase] Cannot create stop event");
        return false;
    }
    stopSignal = signal;
    stopWaiter.emplace(*ioContext, signal);
    stopWaiter->async_wait(
        boost::asio::posix::descriptor_base::wait_read, [api = api](const boost::system::error_code& error) {
            if (error) {
                LOG(error, "[ClientBase] Cannot wait for stop event: " + error.message());
                return;
            }
            LOG(debug, "[ClientBase] libbrevano stop");
            api->stop();
        });

    std::promise<bool> started;
    auto result = started.get_future();
    ioThread.emplace(
        [self, &cli, started = std::move(started)]() mutable { self->ioThreadMain(cli, std::move(started)); });
    return result.get();
}

void ClientBase::ioThreadMain(const CommandLineInterface& cli, std::promise<bool> started)
{
    ::pthread_setname_np(::pthread_self(), "client-io");
    // Delivers false if this function is left before the start result was given.
    struct Guard {
        std::promise<bool>* promise;
        ~Guard()
        {
            if (promise)
                promise->set_value(false);
        }
    } guard { &started };

    brevano_webservice_on_alert_received = events.alertReceived;
    brevano_webservice_on_authentication_expired = events.authenticationExpired;
    brevano_webservice_on_password_expired = events.passwordExpired;
    applyWebServiceFromCommandLine(cli, api);

    started.set_value(true);
    guard.promise = nullptr;

    if (win::raiseThreadPriority() != 0)
        LOG(error, "Cannot set thread priority");

    runEventLoop();
    LOG(debug, "[Proxy] I/O-thread finished");
    LOG(debug, "Leave libbrevano thread");
}

void ClientBase::runEventLoop()
{
    int failures = 0;
    std::chrono::steady_clock::time_point lastFailure;
    for (;;) {
        try {
            ioContext->run();
            return;
        } catch (const std::exception& e) {
            LOG(error, std::string("[ClientBase] Exception in I/O-thread: ") + e.what());
        }
        // A handler that throws every time it runs would otherwise keep this thread busy forever.
        const auto now = std::chrono::steady_clock::now();
        if (failures > 0 && now - lastFailure > tuning.window)
            failures = 0;
        lastFailure = now;
        if (++failures >= tuning.maxFailures) {
            giveUp(failures);
            return;
        }
        if (failures > tuning.restartsWithoutPause) {
            const int doublings = std::min(failures - tuning.restartsWithoutPause - 1, 16);
            const auto pause = std::min(tuning.longestPause, tuning.firstPause * (1 << doublings));
            std::unique_lock lock(waiter->mutex);
            waiter->changed.wait_for(lock, pause, [&] { return stopping.load(); });
        }
    }
}

void ClientBase::giveUp(int failures)
{
    LOG(error,
        makeFormat("[ClientBase] Giving up the I/O-thread after %1% exceptions; the client runtime stops") % failures);
    setStopping();
    api->stop();
    ioContext->stop();
    if (giveUpHandler)
        giveUpHandler();
}

void ClientBase::setStopping()
{
    {
        std::lock_guard lock(waiter->mutex);
        stopping.store(true);
    }
    waiter->changed.notify_all();
}

void ClientBase::stop()
{
    if (stopSignal >= 0 && stopWaiter) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = ::write(stopSignal, &one, sizeof one);
    }
    setStopping();
    if (ioThread && ioThread->joinable()) {
        LOG(debug, "[ClientBase] Join");
        ioThread->join();
        ioThread.reset();
    }
}

void applyWebServiceFromCommandLine(const CommandLineInterface& cli, std::shared_ptr<libbrevano::API> api)
{
    const std::string& text = cli.ws;
    if (text.empty() || !api)
        return;
    std::string host = text;
    std::uint16_t port = 443;
    if (const auto colon = text.find(':'); colon != std::string::npos) {
        host = text.substr(0, colon);
        port = static_cast<std::uint16_t>(std::atoi(text.c_str() + colon + 1));
    }
    LOG(debug, makeFormat("Use WebService from CLI: host=%1%, port=%2%") % host % port);
    const char* hosts[] = { host.c_str() };
    const std::uint16_t ports[] = { port };
    api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
}

void initComOnce()
{
    // Nothing to prepare on this system; the stand-ins that replace the component objects work on
    // any thread.
}
