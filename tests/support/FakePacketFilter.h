#pragma once

#include "proxy/redirection/PacketFilter.h"
#include "proxy/redirection/ProtocolControlBlocks.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// A packet filter that records what the proxy run asks of it. `startResult` is what start
// answers; `stopEmits` makes stop emit `stopped` before it returns (as a synchronous stop does).
class FakePacketFilter : public PacketFilter {
public:
    FakePacketFilter(DivertDriver driver, std::shared_ptr<ProtocolControlBlocks> table)
        : driver(driver)
        , table(std::move(table))
    {
    }

    void set_local_tcp_ports(std::uint16_t ipv4Port, std::uint16_t ipv6Port) override
    {
        calls.push_back("set_local_tcp_ports");
        tcp4 = ipv4Port;
        tcp6 = ipv6Port;
    }
    void set_local_udp_port(std::uint16_t port) override
    {
        calls.push_back("set_local_udp_port");
        udp = port;
    }
    bool start() override
    {
        calls.push_back("start");
        return startResult;
    }
    void stop(bool synchronous) override
    {
        calls.push_back(synchronous ? "stop(sync)" : "stop(async)");
        if (stopEmits)
            Q_EMIT stopped();
    }

    const DivertDriver driver;
    const std::shared_ptr<ProtocolControlBlocks> table;
    bool startResult = true;
    bool stopEmits = false;
    std::vector<std::string> calls;
    std::uint16_t tcp4 = 0, tcp6 = 0, udp = 0;
};

} // namespace testsupport
