#include <win/NamedMutex.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace win {
namespace {
std::string lockPath(const std::wstring& name)
{
    // "Global\{guid}" becomes a file name; only the guid's characters are kept.
    std::string file;
    for (wchar_t c : name) {
        if ((c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'-')
            file += static_cast<char>(c);
    }
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + file + ".lock";
}
} // namespace

NamedMutex::NamedMutex(const std::wstring& name)
{
    fd = ::open(lockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        createdHere = true;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        createdHere = true;
    } else {
        createdHere = errno != EWOULDBLOCK;
    }
}

NamedMutex::~NamedMutex()
{
    if (fd >= 0) {
        if (createdHere)
            ::flock(fd, LOCK_UN);
        ::close(fd);
    }
}
} // namespace win
