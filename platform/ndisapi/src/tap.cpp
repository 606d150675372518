#include "ndisapi/tap.h"

#include <fcntl.h>
#include <linux/if.h>
#include <linux/if_tun.h>
#include <poll.h>
#include <sched.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ndisapi {

TapPort::TapPort(const std::string& name, int netns)
    : device(name)
{
    if (netns < 0) {
        open(name);
        return;
    }
    // A device belongs to the namespace its descriptor was opened in: open it on a thread of its
    // own that enters the namespace, leaving this one where it is.
    std::thread opener([&] {
        if (::setns(netns, CLONE_NEWNET) != 0) {
            failure = std::string("cannot enter the network namespace: ") + std::strerror(errno);
            return;
        }
        open(name);
    });
    opener.join();
}

void TapPort::open(const std::string& name)
{
    fd = ::open("/dev/net/tun", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        failure = std::string("cannot open /dev/net/tun: ") + std::strerror(errno);
        return;
    }
    ifreq request {};
    request.ifr_flags = IFF_TAP | IFF_NO_PI;
    std::strncpy(request.ifr_name, name.c_str(), IFNAMSIZ - 1);
    if (::ioctl(fd, TUNSETIFF, &request) != 0) {
        failure = "cannot create TAP device " + name + ": " + std::strerror(errno);
        ::close(fd);
        fd = -1;
        return;
    }
    device = request.ifr_name;
    stopFd = ::eventfd(0, EFD_CLOEXEC);
}

TapPort::~TapPort()
{
    detach();
    if (stopFd >= 0)
        ::close(stopFd);
    if (fd >= 0)
        ::close(fd);
}

std::array<std::uint8_t, ETHER_ADDR_LENGTH> TapPort::mac() const
{
    std::array<std::uint8_t, ETHER_ADDR_LENGTH> result {};
    ifreq request {};
    if (valid() && ::ioctl(fd, SIOCGIFHWADDR, &request) == 0)
        std::memcpy(result.data(), request.ifr_hwaddr.sa_data, result.size());
    return result;
}

void TapPort::attach(std::shared_ptr<Driver> to, ADAPTER_HANDLE handle)
{
    detach();
    driver = std::move(to);
    adapter = handle;
    startReader([driver = driver.get(), handle](
                    const std::uint8_t* frame, std::size_t length) { driver->systemSends(handle, frame, length); });
}

void TapPort::forward(Wire sink)
{
    detach();
    startReader(std::move(sink));
}

void TapPort::startReader(Wire sink)
{
    if (!valid() || stopFd < 0)
        return;
    reader = std::thread([this, sink = std::move(sink)] { readLoop(sink); });
}

void TapPort::detach()
{
    if (!reader.joinable())
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(stopFd, &one, sizeof one);
    reader.join();
    std::uint64_t drained = 0;
    [[maybe_unused]] auto read = ::read(stopFd, &drained, sizeof drained);
    driver.reset();
}

void TapPort::readLoop(const Wire& sink)
{
    std::uint8_t frame[MAX_ETHER_FRAME + 64];
    for (;;) {
        pollfd entries[2] = { { fd, POLLIN, 0 }, { stopFd, POLLIN, 0 } };
        if (::poll(entries, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (entries[1].revents)
            return;
        const auto got = ::read(fd, frame, sizeof frame);
        // Frames longer than an Ethernet frame (offloads the device does not do) are not sent.
        if (got > 0 && std::size_t(got) <= MAX_ETHER_FRAME)
            sink(frame, std::size_t(got));
    }
}

void TapPort::deliver(const std::uint8_t* frame, std::size_t length)
{
    if (driver)
        driver->wireDelivers(adapter, frame, length);
}

void TapPort::toWire(const std::uint8_t* frame, std::size_t length)
{
    if (wireOut)
        wireOut(frame, length);
}

void TapPort::toStack(const std::uint8_t* frame, std::size_t length)
{
    if (valid()) {
        [[maybe_unused]] auto written = ::write(fd, frame, length);
    }
}

TapPair::TapPair(const std::string& gameName, const std::string& serverName, int serverNetns)
    : gameSide(gameName)
    , serverSide(serverName, serverNetns)
{
}

TapPair::~TapPair()
{
    detach();
}

ADAPTER_HANDLE TapPair::attach(std::shared_ptr<Driver> driver)
{
    detach();
    if (!valid() || !driver)
        return nullptr;
    attached = std::move(driver);
    adapter = attached->addAdapter({ gameSide.name(), gameSide.mac() }, &gameSide);
    gameSide.setWire([this](const std::uint8_t* frame, std::size_t length) { serverSide.toStack(frame, length); });
    gameSide.attach(attached, adapter);
    serverSide.forward([this](const std::uint8_t* frame, std::size_t length) { gameSide.deliver(frame, length); });
    return adapter;
}

void TapPair::detach()
{
    if (!attached)
        return;
    // The server's side first: nothing arrives at the adapter once it is gone.
    serverSide.detach();
    gameSide.detach();
    attached->removeAdapter(adapter);
    attached.reset();
    adapter = nullptr;
}

} // namespace ndisapi
