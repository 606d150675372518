#include "proxy/Proxy.h"

#include "app/log/Log.h"
#include "capture/WinpkFilterThread.h"
#include "proxy/LocalServer.h"
#include "proxy/redirection/ProtocolControlBlocks.h"
#include "tweaks/processes/FirewallRules.h"

#include <QCoreApplication>

Proxy::Proxy(PacketFilterFactory filterFactory, QObject* parent)
    : services::ProxyService(parent)
    , filterFactory(std::move(filterFactory))
{
    qRegisterMetaType<ProxyErrorCode>();
}

Proxy::~Proxy()
{
    stop_for_destruction();
    filter.reset();
    local_server.reset();
}

bool Proxy::start(DivertDriver driver)
{
    LOG(debug, "Proxy start");
    try {
        addFirewallRule(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath());
    } catch (const std::exception& e) {
        LOG(error, std::string("[Proxy] Cannot re-create Windows Firewall rules for local server: ") + e.what());
    }

    auto table = std::make_shared<ProtocolControlBlocks>();
    filter = filterFactory(driver, table);
    if (!filter) {
        LOG(error, "[Proxy] Cannot create the packet filter");
        return false;
    }
    connect(filter.get(), &PacketFilter::generic_error_occurred, this, &Proxy::generic_error_occurred);
    connect(filter.get(), &PacketFilter::specific_error_occurred, this, &Proxy::specific_error_occurred);
    connect(filter.get(), &PacketFilter::app_goes_directly_changed, this, &Proxy::app_goes_directly_changed);
    connect(filter.get(), &PacketFilter::stopped, this, [this] {
        if (!destructing)
            Q_EMIT stopped();
    });

    try {
        local_server = std::make_shared<LocalServer>(driver, table);
    } catch (const std::exception& e) {
        LOG(error, std::string("Cannot create local server: ") + e.what());
        return false;
    }
    Q_EMIT local_server_is_about_to_start(local_server);

    const auto ports = local_server->start();
    filter->set_local_tcp_ports(ports.tcp4, ports.tcp6);
    filter->set_local_udp_port(ports.udp);
    filter->set_relay_check([server = std::weak_ptr(local_server)](
                                App* app, const std::shared_ptr<ProxyRule>& rule, const ConnectionTuple& connection) {
        const auto running = server.lock();
        return running ? running->relayRefusal(app, rule, connection) : std::string();
    });
    Q_EMIT winpkf_thread_is_about_to_start(winpkfThread());

    if (filter->start())
        return true;
    stop();
    return false;
}

std::shared_ptr<WinpkFilterThread> Proxy::winpkfThread() const
{
    return std::dynamic_pointer_cast<WinpkFilterThread>(filter);
}

void Proxy::stop()
{
    if (stop_called.exchange(true))
        return;
    if (!local_server)
        return;
    LOG(debug, makeFormat("Proxy stop called (destruct=%1%)") % (destructing ? 1 : 0));
    local_server->stop();
    filter->stop(destructing);
}

void Proxy::stop_for_destruction()
{
    destructing = true;
    stop();
}
