#include "interfaces/SystemNetTables.h"

#include <arpa/inet.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace nettables {

namespace {

// A netlink route socket, closed with the object.
class RouteSocket {
public:
    RouteSocket()
        : fd(::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE))
    {
    }
    ~RouteSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    RouteSocket(const RouteSocket&) = delete;
    RouteSocket& operator=(const RouteSocket&) = delete;

    const int fd;
};

std::string systemError(const char* what, int code)
{
    return std::string(what) + ": " + std::strerror(code);
}

// Sends one dump request and hands every datagram of the answer to `take`; false with the reason
// when the socket, the request or the answer fails.
bool dump(std::uint16_t type, const void* header, std::size_t headerLength,
    const std::function<void(const void*, std::size_t)>& take, std::string& error)
{
    RouteSocket socket;
    if (socket.fd < 0) {
        error = systemError("cannot open a netlink socket", errno);
        return false;
    }
    struct {
        nlmsghdr message;
        alignas(NLMSG_ALIGNTO) unsigned char body[64];
    } request {};
    request.message.nlmsg_len = NLMSG_LENGTH(headerLength);
    request.message.nlmsg_type = type;
    request.message.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    request.message.nlmsg_seq = 1;
    std::memcpy(request.body, header, headerLength);
    sockaddr_nl kernel {};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(socket.fd, &request, request.message.nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel)
        < 0) {
        error = systemError("cannot send the netlink request", errno);
        return false;
    }
    std::vector<unsigned char> buffer(64 * 1024);
    for (;;) {
        const ssize_t received = ::recv(socket.fd, buffer.data(), buffer.size(), 0);
        if (received < 0) {
            if (errno == EINTR)
                continue;
            error = systemError("cannot read the netlink answer", errno);
            return false;
        }
        if (received == 0) {
            error = "the netlink answer ended early";
            return false;
        }
        take(buffer.data(), std::size_t(received));
        auto length = static_cast<unsigned int>(received);
        for (auto* m = reinterpret_cast<const nlmsghdr*>(buffer.data()); NLMSG_OK(m, length);
             m = NLMSG_NEXT(m, length)) {
            if (m->nlmsg_type == NLMSG_DONE)
                return true;
            if (m->nlmsg_type == NLMSG_ERROR) {
                const auto* answer = static_cast<const nlmsgerr*>(NLMSG_DATA(m));
                if (m->nlmsg_len < NLMSG_LENGTH(sizeof(nlmsgerr)) || answer->error == 0) {
                    error = "the kernel refused the netlink request";
                    return false;
                }
                error = systemError("the kernel refused the netlink request", -answer->error);
                return false;
            }
        }
    }
}

template <class Visit> void forEachMessage(const void* data, std::size_t length, std::uint16_t type, Visit visit)
{
    auto left = static_cast<unsigned int>(length);
    for (auto* m = static_cast<const nlmsghdr*>(data); NLMSG_OK(m, left); m = NLMSG_NEXT(m, left))
        if (m->nlmsg_type == type)
            visit(m);
}

} // namespace

void parseRouteMessages(const void* data, std::size_t length, std::vector<RouteRow>& rows)
{
    forEachMessage(data, length, RTM_NEWROUTE, [&rows](const nlmsghdr* m) {
        if (m->nlmsg_len < NLMSG_LENGTH(sizeof(rtmsg)))
            return;
        const auto* route = static_cast<const rtmsg*>(NLMSG_DATA(m));
        if (route->rtm_type != RTN_UNICAST || (route->rtm_family != AF_INET && route->rtm_family != AF_INET6))
            return;
        const std::size_t width = route->rtm_family == AF_INET ? 4 : 16;
        RouteRow row;
        row.family = route->rtm_family;
        row.prefixLength = route->rtm_dst_len;
        std::vector<int> hops;
        auto left = static_cast<unsigned int>(RTM_PAYLOAD(m));
        for (auto* a = RTM_RTA(route); RTA_OK(a, left); a = RTA_NEXT(a, left)) {
            const auto payload = RTA_PAYLOAD(a);
            switch (a->rta_type) {
            case RTA_DST:
                if (payload == width)
                    std::memcpy(row.destination.data(), RTA_DATA(a), width);
                break;
            case RTA_OIF:
                if (payload == sizeof(int))
                    hops.push_back(*static_cast<const int*>(RTA_DATA(a)));
                break;
            case RTA_PRIORITY:
                if (payload == sizeof(std::uint32_t))
                    std::memcpy(&row.priority, RTA_DATA(a), sizeof row.priority);
                break;
            case RTA_MULTIPATH: {
                auto hopLeft = static_cast<int>(payload);
                auto* hop = static_cast<const rtnexthop*>(RTA_DATA(a));
                while (hopLeft >= int(sizeof(rtnexthop)) && hop->rtnh_len >= sizeof(rtnexthop)
                    && int(hop->rtnh_len) <= hopLeft) {
                    hops.push_back(hop->rtnh_ifindex);
                    hopLeft -= RTNH_ALIGN(hop->rtnh_len);
                    hop = RTNH_NEXT(hop);
                }
                break;
            }
            default: break;
            }
        }
        for (const int hop : hops) {
            row.interfaceIndex = hop;
            rows.push_back(row);
        }
    });
}

void parseAddressMessages(const void* data, std::size_t length, std::vector<AddressRow>& rows)
{
    forEachMessage(data, length, RTM_NEWADDR, [&rows](const nlmsghdr* m) {
        if (m->nlmsg_len < NLMSG_LENGTH(sizeof(ifaddrmsg)))
            return;
        const auto* header = static_cast<const ifaddrmsg*>(NLMSG_DATA(m));
        if (header->ifa_family != AF_INET && header->ifa_family != AF_INET6)
            return;
        AddressRow row;
        row.interfaceIndex = int(header->ifa_index);
        row.flags = header->ifa_flags;
        bool haveAddress = false;
        auto left = static_cast<unsigned int>(IFA_PAYLOAD(m));
        for (auto* a = IFA_RTA(header); RTA_OK(a, left); a = RTA_NEXT(a, left)) {
            const auto payload = RTA_PAYLOAD(a);
            if (a->rta_type == IFA_FLAGS && payload == sizeof(std::uint32_t)) {
                std::memcpy(&row.flags, RTA_DATA(a), sizeof row.flags);
            } else if (a->rta_type == IFA_ADDRESS || (a->rta_type == IFA_LOCAL && header->ifa_family == AF_INET)) {
                // IFA_LOCAL is the interface's own IPv4 address (IFA_ADDRESS the peer's on a
                // point-to-point link); IPv6 carries only IFA_ADDRESS.
                if (header->ifa_family == AF_INET && payload == 4) {
                    std::uint32_t value;
                    std::memcpy(&value, RTA_DATA(a), 4);
                    if (!haveAddress || a->rta_type == IFA_LOCAL)
                        row.address = QHostAddress(quint32(ntohl(value)));
                    haveAddress = true;
                } else if (header->ifa_family == AF_INET6 && payload == 16) {
                    row.address = QHostAddress(static_cast<const quint8*>(RTA_DATA(a)));
                    haveAddress = true;
                }
            }
        }
        if (haveAddress)
            rows.push_back(row);
    });
}

std::optional<std::vector<RouteRow>> readRoutes(std::string& error)
{
    rtmsg header {};
    header.rtm_family = AF_UNSPEC;
    std::vector<RouteRow> rows;
    if (!dump(
            RTM_GETROUTE, &header, sizeof header,
            [&rows](const void* data, std::size_t length) { parseRouteMessages(data, length, rows); }, error))
        return std::nullopt;
    return rows;
}

std::optional<std::vector<AddressRow>> readAddresses(int family, std::string& error)
{
    ifaddrmsg header {};
    header.ifa_family = std::uint8_t(family);
    std::vector<AddressRow> rows;
    if (!dump(
            RTM_GETADDR, &header, sizeof header,
            [&rows](const void* data, std::size_t length) { parseAddressMessages(data, length, rows); }, error))
        return std::nullopt;
    return rows;
}

} // namespace nettables
