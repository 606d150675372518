#include <win/NamedMutex.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win {
namespace {
std::string lockPath(const std::wstring& name, const std::string& folder)
{
    // "Global\{guid}" becomes a file name; only the guid's characters are kept.
    std::string file;
    for (wchar_t c : name) {
        if ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'-')
            file += static_cast<char>(c);
    }
    std::string directory = folder;
    if (directory.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        directory = tmp && *tmp ? tmp : "/tmp";
    }
    return directory + "/" + file + ".lock";
}

bool isOwnRegularFile(const struct stat& info)
{
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// The lock file, opened; -1 (errno set) when no file of this user can be had under that name.
int openOwnLockFile(const std::string& path)
{
    struct stat info { };
    if (::lstat(path.c_str(), &info) == 0 && !isOwnRegularFile(info) && ::unlink(path.c_str()) != 0 && errno != ENOENT)
        return -1;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    // Swapped in after the look above: still not obeyed.
    if (::fstat(fd, &info) != 0 || !isOwnRegularFile(info)) {
        ::close(fd);
        errno = EPERM;
        return -1;
    }
    return fd;
}
} // namespace

NamedMutex::NamedMutex(const std::wstring& name, const std::string& folder)
{
    fd = openOwnLockFile(lockPath(name, folder));
    if (fd < 0) {
        failure = errno ? errno : EIO;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        result = Outcome::Created;
        return;
    }
    if (errno == EWOULDBLOCK) {
        result = Outcome::AlreadyExists;
        return;
    }
    failure = errno;
    ::close(fd);
    fd = -1;
}

NamedMutex::~NamedMutex()
{
    // Only a lock this process holds is released; a failed one holds no file at all.
    if (fd < 0)
        return;
    if (result == Outcome::Created)
        ::flock(fd, LOCK_UN);
    ::close(fd);
}
} // namespace win
