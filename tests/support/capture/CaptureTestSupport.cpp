#include "support/capture/CaptureTestSupport.h"

#include "support/TestPaths.h"

#include <QProcess>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace capturetest {

std::string preloadLibrary()
{
    return testsupport::buildPath("lib/libbrevano_capture.so");
}

std::string gameProgram()
{
    return testsupport::buildPath("bin/capture_test_game");
}

SocketFolder::SocketFolder()
{
    char pattern[] = "/tmp/brevano-capture-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("no temporary folder");
    folder = pattern;
}

SocketFolder::~SocketFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

Address loopback4(std::uint16_t port)
{
    return Address::ipv4(0x7f000001, port);
}

const char* const demoNamespaceSetup = R"(set -e
ip link set lo up
ip addr add 192.168.77.1/24 dev lo
ip -6 addr add fd00:192:168:77::1/64 dev lo nodad
ip -6 route add local fd00:192:168:77::/64 dev lo
echo 1 > /proc/sys/net/ipv6/ip_nonlocal_bind
)";

std::string networkNamespaceRefusal()
{
    QProcess probe;
    probe.start("unshare", { "-rn", "sh", "-c", demoNamespaceSetup });
    if (!probe.waitForFinished(testsupport::walkStepBoundMs))
        return "unshare did not finish";
    if (probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        const auto error = probe.readAllStandardError().trimmed().toStdString();
        return error.empty() ? probe.errorString().toStdString() : error;
    }
    return {};
}

std::pair<sockaddr_storage, socklen_t> socketAddress(const std::string& host, std::uint16_t port)
{
    auto address = Address::parse(host, port);
    if (!address)
        throw std::runtime_error("bad test address " + host);
    sockaddr_storage storage {};
    const socklen_t length = address->toSockaddr(storage);
    return { storage, length };
}

sockaddr_un unixSocketAddress(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

} // namespace capturetest
