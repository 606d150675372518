#pragma once

#include "app/core/ProxyErrorCode.h"
#include "app/storage/DivertDriver.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class App;
class ProtocolControlBlocks;
struct ConnectionTuple;
struct ProxyRule;

// Why the routing library would refuse to relay a connection of `app` that `rule` proxifies;
// empty when it would relay it. Any thread.
using RelayCheck
    = std::function<std::string(App* app, const std::shared_ptr<ProxyRule>& rule, const ConnectionTuple& connection)>;

// What a proxy run needs of its packet filter: the capture engine that catches the games'
// connections and redirects them to the local server. `Proxy` makes one per run through a
// `PacketFilterFactory` and drives it on the GUI thread:
//
//   construct -> set_local_tcp_ports -> set_local_udp_port -> set_relay_check -> start -> stop
//
// The ports are set before start and are the local server's (host order; the UDP port is 0 with
// the NetFilter driver). The relay check, also set before start, is the local server's: a
// connection it would only see fail is not redirected. `start` returns whether the filter runs; a
// failure may also be signalled with `generic_error_occurred` or `specific_error_occurred`. `stop`
// with `synchronous` true (the proxy is being destroyed) has finished stopping when it returns;
// otherwise it may return first, and `stopped` follows from another thread. `stopped` is emitted
// once, when the filter has stopped; a second `stop` does nothing. Signals are emitted on the
// thread that detects the condition: receivers on the GUI thread get them queued.
//
// The filter writes the run's `ProtocolControlBlocks` before it redirects each connection
// (`queueUpstreamDatagram` for the NetFilter datagram hand-off). It must stay usable after its
// owner dropped it until its stop sequence has ended.
class PacketFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PacketFilter() override = default;

    virtual void set_local_tcp_ports(std::uint16_t ipv4Port, std::uint16_t ipv6Port) = 0;
    virtual void set_local_udp_port(std::uint16_t port) = 0;
    virtual void set_relay_check(RelayCheck) { }
    virtual bool start() = 0;
    virtual void stop(bool synchronous) = 0;

Q_SIGNALS:
    void stopped();
    void generic_error_occurred(QString text);
    void specific_error_occurred(ProxyErrorCode ec);
    // Some flow of the app goes directly now, as no route would carry it (true), or none does
    // any more (false). From the filter's threads.
    void app_goes_directly_changed(int appId, bool goesDirectly);
};

// Makes the packet filter of one proxy run for the chosen driver and the run's table.
using PacketFilterFactory
    = std::function<std::shared_ptr<PacketFilter>(DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table)>;
