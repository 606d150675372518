#include "service/RelayNetwork.h"

#include <boost/asio/post.hpp>

#include <future>

#include <pthread.h>

namespace service {

RelayNetwork::RelayNetwork(Config c)
    : config(std::move(c))
{
}

RelayNetwork::~RelayNetwork()
{
    stop();
    // Bridges and game servers go before the event loops they use.
    bridgeList.clear();
    gameList.clear();
    for (auto& loop : sessionIos)
        loop->shutdown();
    bridgesIo.shutdown();
    gamesIo.shutdown();
}

void RelayNetwork::start()
{
    if (running || !config.plan)
        return;
    auto context = std::make_shared<RelayContext>();
    context->sessionValid = config.sessionValid;
    context->plan = config.plan;
    context->log = config.log;
    context->idleTimeout = config.idleTimeout;
    constexpr int sessionThreadCount = 2;
    std::vector<boost::asio::io_context*> sessionLoops;
    while (sessionIos.size() < sessionThreadCount)
        sessionIos.push_back(std::make_unique<RelayLoop>(1));
    for (auto& loop : sessionIos) {
        loop->restart();
        sessionWork.push_back(boost::asio::make_work_guard(*loop));
        sessionLoops.push_back(loop.get());
    }
    if (config.bridges)
        for (const auto& plan : config.plan->bridges) {
            bridgeList.push_back(std::make_unique<Bridge>(bridgesIo, plan, context));
            bridgeList.back()->runSessionsOn(sessionLoops);
            bridgeList.back()->start(config.freePorts);
        }
    if (config.gameServers)
        for (const auto& plan : config.plan->gameServers) {
            gameList.push_back(std::make_unique<GameServer>(gamesIo, plan));
            gameList.back()->start(config.freePorts);
        }
    bridgesWork.emplace(bridgesIo.get_executor());
    gamesWork.emplace(gamesIo.get_executor());
    for (auto& loop : sessionIos)
        sessionThreads.emplace_back([loop = loop.get()] {
            ::pthread_setname_np(::pthread_self(), "relay-session");
            loop->run();
        });
    bridgesThread = std::thread([this] {
        ::pthread_setname_np(::pthread_self(), "relay-bridges");
        bridgesIo.run();
    });
    gamesThread = std::thread([this] {
        ::pthread_setname_np(::pthread_self(), "relay-games");
        gamesIo.run();
    });
    running = true;
}

void RelayNetwork::stop()
{
    if (!running) {
        for (auto& b : bridgeList)
            b->stop();
        for (auto& g : gameList)
            g->stop();
        return;
    }
    running = false;
    // Each group is stopped on its own thread, which then ends.
    boost::asio::post(bridgesIo, [this] {
        for (auto& b : bridgeList)
            b->stop();
        bridgesIo.stop();
    });
    boost::asio::post(gamesIo, [this] {
        for (auto& g : gameList)
            g->stop();
        gamesIo.stop();
    });
    bridgesThread.join();
    gamesThread.join();
    bridgesWork.reset();
    gamesWork.reset();
    // The bridges asked each session to end on its own loop first.
    for (auto& loop : sessionIos)
        boost::asio::post(*loop, [loop = loop.get()] { loop->stop(); });
    for (auto& thread : sessionThreads)
        thread.join();
    sessionThreads.clear();
    sessionWork.clear();
}

void RelayNetwork::onBridgesThread(const std::function<void()>& f)
{
    if (!running) {
        f();
        return;
    }
    std::packaged_task<void()> task(f);
    auto done = task.get_future();
    boost::asio::post(bridgesIo, [&task] { task(); });
    done.get();
}

void RelayNetwork::closeBridges(std::optional<libbrevano::BridgeServerID> only)
{
    onBridgesThread([this, only] {
        for (auto& b : bridgeList)
            if (!only || b->plan().id == *only)
                b->stop();
    });
}

void RelayNetwork::reopenBridges()
{
    onBridgesThread([this] {
        for (auto& b : bridgeList)
            b->reopen();
    });
}

Bridge* RelayNetwork::bridge(libbrevano::BridgeServerID id) const
{
    for (const auto& b : bridgeList)
        if (b->plan().id == id)
            return b.get();
    return nullptr;
}

GameServer* RelayNetwork::gameServer(libbrevano::FinalServerID id) const
{
    for (const auto& g : gameList)
        if (g->plan().finalServerId == id)
            return g.get();
    return nullptr;
}

GameServer* RelayNetwork::gameServerAt(std::uint32_t ipv4) const
{
    for (const auto& g : gameList)
        if (g->plan().ipv4 == ipv4)
            return g.get();
    return nullptr;
}

} // namespace service
