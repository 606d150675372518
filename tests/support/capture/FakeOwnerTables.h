#pragma once

// The system's endpoint tables as a test sets them: TCP connections and UDP sockets of made-up
// processes, so that frames built in memory have an owner.
#include "monitoring/connection/ConnectionTuple.h"
#include "proxy/closers/OwnerTables.h"

#include <win/ip_helper.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace capturetest {

class FakeOwnerTables : public OwnerTables {
public:
    // A TCP connection (both ends) or a UDP socket (its local end; an unspecified local address
    // stands for every address) of process `pid`.
    void add(const ConnectionTuple& flow, std::uint32_t pid, const std::wstring& image)
    {
        std::lock_guard lock(mutex);
        flows.push_back({ flow, pid });
        images[pid] = image;
    }

    std::uint32_t tcpTable(void* buffer, std::uint32_t* size, int family) override
    {
        if (family == win::AfInet)
            return fill<win::TcpRowOwnerModule>(buffer, size, 6, true, [](const Entry& e, win::TcpRowOwnerModule& r) {
                r.state = 5;
                r.localAddr = v4(e.flow.localAddress);
                r.localPort = e.flow.localPortNetworkOrder;
                r.remoteAddr = v4(e.flow.remoteAddress);
                r.remotePort = e.flow.remotePortNetworkOrder;
                r.owningPid = e.pid;
            });
        return fill<win::Tcp6RowOwnerModule>(buffer, size, 6, false, [](const Entry& e, win::Tcp6RowOwnerModule& r) {
            v6(e.flow.localAddress, r.localAddr);
            r.localPort = e.flow.localPortNetworkOrder;
            v6(e.flow.remoteAddress, r.remoteAddr);
            r.remotePort = e.flow.remotePortNetworkOrder;
            r.state = 5;
            r.owningPid = e.pid;
        });
    }
    std::uint32_t udpTable(void* buffer, std::uint32_t* size, int family) override
    {
        if (family == win::AfInet)
            return fill<win::UdpRowOwnerModule>(buffer, size, 17, true, [](const Entry& e, win::UdpRowOwnerModule& r) {
                r.localAddr = v4(e.flow.localAddress);
                r.localPort = e.flow.localPortNetworkOrder;
                r.owningPid = e.pid;
            });
        return fill<win::Udp6RowOwnerModule>(buffer, size, 17, false, [](const Entry& e, win::Udp6RowOwnerModule& r) {
            v6(e.flow.localAddress, r.localAddr);
            r.localPort = e.flow.localPortNetworkOrder;
            r.owningPid = e.pid;
        });
    }
    // The image comes from `imageName`.
    std::uint32_t tcpModule(const void*, int, void*, std::uint32_t*) override { return win::ErrorNotFound; }
    std::uint32_t udpModule(const void*, int, void*, std::uint32_t*) override { return win::ErrorNotFound; }
    std::wstring imageName(std::uint32_t processId) override
    {
        std::lock_guard lock(mutex);
        const auto it = images.find(processId);
        return it == images.end() ? std::wstring() : it->second;
    }

private:
    struct Entry {
        ConnectionTuple flow;
        std::uint32_t pid = 0;
    };

    static std::uint32_t v4(const boost::asio::ip::address& a)
    {
        std::uint32_t value = 0;
        if (a.is_v4()) {
            const auto bytes = a.to_v4().to_bytes();
            std::memcpy(&value, bytes.data(), 4);
        }
        return value;
    }
    static void v6(const boost::asio::ip::address& a, std::uint8_t* out)
    {
        std::memset(out, 0, 16);
        if (a.is_v6()) {
            const auto bytes = a.to_v6().to_bytes();
            std::memcpy(out, bytes.data(), 16);
        }
    }

    template <class Row, class Fill>
    std::uint32_t fill(void* buffer, std::uint32_t* size, std::uint8_t protocol, bool ipv4, Fill fillRow)
    {
        std::lock_guard lock(mutex);
        std::vector<const Entry*> rows;
        for (const Entry& e : flows)
            if (e.flow.protocol == protocol && e.flow.remoteAddress.is_v4() == ipv4)
                rows.push_back(&e);
        const auto needed = static_cast<std::uint32_t>(win::ownerTableSize<Row>(rows.size() ? rows.size() : 1));
        if (!buffer || *size < needed) {
            *size = needed;
            return win::ErrorInsufficientBuffer;
        }
        auto* table = static_cast<win::OwnerTable<Row>*>(buffer);
        std::memset(table, 0, needed);
        table->numEntries = static_cast<std::uint32_t>(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i)
            fillRow(*rows[i], table->table[i]);
        return win::NoError;
    }

    std::mutex mutex;
    std::vector<Entry> flows;
    std::map<std::uint32_t, std::wstring> images;
};

} // namespace capturetest
