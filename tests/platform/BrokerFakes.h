// Fake hooked processes and rings that speak the capture channel's protocol directly, and the
// broker they talk to, for the broker's tests.
#pragma once

#include "nfapi/preload/Protocol.h"
#include "nfapi/preload/Ring.h"
#include "support/TestSupport.h"
#include "support/capture/TestBroker.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>

namespace brokertest {

using namespace capturetest;
using namespace nfapi::preload;

// One end of a channel, as a hooked process holds it.
class FakeProcess {
public:
    explicit FakeProcess(const std::string& path)
    {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_un address = unixSocketAddress(path);
        connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    // A channel another process connected and handed over.
    explicit FakeProcess(int connectedFd)
        : connected(connectedFd >= 0)
        , fd(connectedFd)
    {
    }
    ~FakeProcess() { ::close(fd); }

    bool connected = false;

    void sendBytes(const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void send(const Message& message) { sendBytes(encode(message)); }
    // Bytes with descriptors passed alongside, as a ring offer goes.
    void sendWithDescriptors(const std::vector<std::uint8_t>& bytes, const std::vector<int>& fds)
    {
        iovec iov { const_cast<std::uint8_t*>(bytes.data()), bytes.size() };
        alignas(cmsghdr) char control[CMSG_SPACE(4 * sizeof(int))] {};
        msghdr m {};
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        if (!fds.empty()) {
            m.msg_control = control;
            m.msg_controllen = CMSG_SPACE(fds.size() * sizeof(int));
            cmsghdr* c = CMSG_FIRSTHDR(&m);
            c->cmsg_level = SOL_SOCKET;
            c->cmsg_type = SCM_RIGHTS;
            c->cmsg_len = CMSG_LEN(fds.size() * sizeof(int));
            std::memcpy(CMSG_DATA(c), fds.data(), fds.size() * sizeof(int));
        }
        ASSERT_EQ(::sendmsg(fd, &m, 0), static_cast<ssize_t>(bytes.size()));
    }
    void closeChannel()
    {
        ::close(fd);
        fd = -1;
    }
    bool hello()
    {
        send(Hello { kProtocolVersion, 1, "/fake/game" });
        auto m = next();
        return m && std::holds_alternative<Welcome>(*m);
    }
    // The next message from the broker; none on time-out or end of channel.
    std::optional<Message> next(int timeoutMs = 10000)
    {
        for (;;) {
            auto got = reader.next();
            if (auto* m = std::get_if<Message>(&got))
                return *m;
            if (std::holds_alternative<DecodeError>(got))
                return std::nullopt;
            pollfd p { fd, POLLIN, 0 };
            if (::poll(&p, 1, timeoutMs) != 1)
                return std::nullopt;
            std::uint8_t buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                ended = true;
                return std::nullopt;
            }
            reader.append({ buffer, static_cast<std::size_t>(n) });
        }
    }
    // Whether anything from the broker is there to read now.
    bool anythingWaiting()
    {
        pollfd p { fd, POLLIN, 0 };
        return reader.buffered() > 0 || ::poll(&p, 1, 0) == 1;
    }
    // True once the broker closed the channel.
    bool waitEnded()
    {
        while (!ended && next()) { }
        return ended;
    }

private:
    int fd = -1;
    bool ended = false;
    FrameReader reader;
};

inline std::vector<std::uint8_t> frame(std::uint16_t type, std::vector<std::uint8_t> body, std::uint16_t reserved = 0)
{
    std::vector<std::uint8_t> out(8);
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<std::uint8_t>(n >> (8 * i));
    out[4] = static_cast<std::uint8_t>(type);
    out[5] = static_cast<std::uint8_t>(type >> 8);
    out[6] = static_cast<std::uint8_t>(reserved);
    out[7] = static_cast<std::uint8_t>(reserved >> 8);
    for (const auto b : body)
        out.push_back(b);
    return out;
}

inline std::vector<std::uint8_t> withFamily(Message message, std::uint8_t family, std::size_t offset)
{
    auto bytes = encode(message);
    bytes[8 + offset] = family;
    return bytes;
}

// A ring as the capture library makes it, with what a case changes about it.
struct FakeRing {
    explicit FakeRing(std::uint32_t capacity = kRingCapacity, bool sealed = true, std::size_t size = 0)
        : capacity(capacity)
    {
        memory = ::memfd_create("test-ring", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        mappedSize = size ? size : channelRingBytes(capacity);
        EXPECT_EQ(::ftruncate(memory, static_cast<off_t>(mappedSize)), 0);
        if (sealed)
            EXPECT_EQ(::fcntl(memory, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW), 0);
        mapped = ::mmap(nullptr, mappedSize, PROT_READ | PROT_WRITE, MAP_SHARED, memory, 0);
        wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        if (mappedSize >= channelRingBytes(capacity))
            writer.emplace(mapped, capacity);
    }
    ~FakeRing()
    {
        ::munmap(mapped, mappedSize);
        ::close(memory);
        ::close(wake);
    }
    void offer(FakeProcess& process) { process.sendWithDescriptors(encode(RingOffer { capacity }), { memory, wake }); }
    // Writes a frame as the library does; `signal` false leaves a sleeping broker asleep. True
    // when the broker had said it sleeps.
    bool put(const std::vector<std::uint8_t>& frame, bool signal = true)
    {
        const bool sleeping = writer->put(frame);
        if (sleeping && signal)
            wakeReader();
        return sleeping;
    }
    bool put(const Message& message) { return put(encode(message)); }
    // Until the broker has read everything and said it sleeps.
    bool waitUntilAsleep()
    {
        const auto deadline = std::chrono::steady_clock::now() + testsupport::walkStepBound;
        while (std::atomic_ref<std::uint32_t>(word(128)).load() == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void wakeReader()
    {
        const std::uint64_t one = 1;
        EXPECT_EQ(::write(wake, &one, sizeof one), 8);
    }
    std::uint32_t& word(std::size_t offset)
    {
        return *reinterpret_cast<std::uint32_t*>(static_cast<char*>(mapped) + offset);
    }

    std::uint32_t capacity;
    int memory = -1;
    int wake = -1;
    void* mapped = nullptr;
    std::size_t mappedSize = 0;
    std::optional<RingWriter> writer;
};

class BrokerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(broker.start()); }

    SocketFolder folder;
    TestBroker broker { folder.path() };
};

inline bool loggedWith(TestBroker& broker, const std::string& text)
{
    for (const auto& line : broker.logLines()) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// The kinds of the events so far, attaches and detaches left out.
inline std::vector<std::size_t> socketEventKinds(TestBroker& broker)
{
    std::vector<std::size_t> kinds;
    for (const auto& e : broker.history()) {
        if (!std::holds_alternative<Attached>(e) && !std::holds_alternative<Detached>(e))
            kinds.push_back(e.index());
    }
    return kinds;
}

inline const std::size_t kCreated = Event(UdpCreateReported {}).index();
inline const std::size_t kConnected = Event(UdpConnectReported {}).index();
inline const std::size_t kSent = Event(UdpSendReported {}).index();
inline const std::size_t kClosed = Event(UdpCloseReported {}).index();

} // namespace brokertest
