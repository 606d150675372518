#include "capture.h"

#include "nfapi/preload/Broker.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>

namespace nfapi {

namespace {

std::mutex logMutex;
std::function<void(CaptureLogLevel, std::string_view)> logHandler;

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

const char* levelName(CaptureLogLevel level)
{
    switch (level) {
    case CaptureLogLevel::Debug: return "debug";
    case CaptureLogLevel::Info: return "info";
    case CaptureLogLevel::Warning: return "warning";
    case CaptureLogLevel::Error: return "error";
    }
    return "?";
}

} // namespace

namespace detail {

CaptureSocketLocation captureSocketLocation()
{
    if (auto given = environment(preload::kSocketEnvironment); !given.empty())
        return { given, {} };
    // The runtime folder is the user's own by definition; a relative one is not to be trusted.
    if (auto runtime = environment("XDG_RUNTIME_DIR"); !runtime.empty() && runtime.front() == '/')
        return { runtime + "/brevano-capture.sock", {} };
    auto temporary = environment("TMPDIR");
    if (temporary.empty() || temporary.front() != '/')
        temporary = "/tmp";
    const auto folder = temporary + "/brevano-" + std::to_string(::geteuid());
    return { folder + "/capture.sock", folder };
}

bool ensurePrivateFolder(const std::string& folder, std::string& reason)
{
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        reason = "cannot create " + folder + ": " + std::strerror(errno);
        return false;
    }
    struct stat status { };
    if (::lstat(folder.c_str(), &status) != 0) {
        reason = "cannot look at " + folder + ": " + std::strerror(errno);
        return false;
    }
    // Anyone can make a folder of that name in a shared temporary folder first.
    if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        reason = folder + " is not a private folder of this user";
        return false;
    }
    return true;
}

void captureLog(CaptureLogLevel level, std::string_view text)
{
    std::function<void(CaptureLogLevel, std::string_view)> handler;
    {
        std::lock_guard lock(logMutex);
        handler = logHandler;
    }
    if (handler)
        handler(level, text);
    else if (level == CaptureLogLevel::Warning || level == CaptureLogLevel::Error)
        std::cerr << "[nfapi] " << levelName(level) << ": " << text << '\n';
}

} // namespace detail

std::string captureSocketPath()
{
    return detail::captureSocketLocation().path;
}

bool captureSocketAvailable(std::string& reason)
{
    const auto location = detail::captureSocketLocation();
    const auto& path = location.path;
    if (path.empty() || path.size() >= sizeof(sockaddr_un::sun_path)) {
        reason = "the capture socket path does not fit a Unix socket address: " + path;
        return false;
    }
    if (!location.privateFolder.empty() && !detail::ensurePrivateFolder(location.privateFolder, reason))
        return false;
    const auto folder = std::filesystem::path(path).parent_path();
    const auto folderText = folder.empty() ? std::string(".") : folder.string();
    if (::access(folderText.c_str(), W_OK | X_OK) != 0) {
        reason = "cannot create the capture socket in " + folderText + ": " + std::strerror(errno);
        return false;
    }
    const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0) {
        reason = std::string("cannot make a Unix socket: ") + std::strerror(errno);
        return false;
    }
    struct stat status { };
    bool taken = false;
    if (::lstat(path.c_str(), &status) == 0) {
        if (!S_ISSOCK(status.st_mode)) {
            reason = path + " is taken by something that is not a socket";
            taken = true;
        } else {
            sockaddr_un address {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.c_str(), path.size());
            if (::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                reason = "another program listens on " + path;
                taken = true;
            }
        }
    }
    ::close(probe);
    return !taken;
}

std::string captureLibraryPath()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    const auto library = program.parent_path().parent_path() / "lib" / "libbrevano_capture.so";
    if (!std::filesystem::is_regular_file(library, error))
        return {};
    return library.lexically_normal().string();
}

void setCaptureLogHandler(std::function<void(CaptureLogLevel, std::string_view)> handler)
{
    std::lock_guard lock(logMutex);
    logHandler = std::move(handler);
}

std::string driverFileVersion()
{
    return "1.7.1.6";
}

} // namespace nfapi
