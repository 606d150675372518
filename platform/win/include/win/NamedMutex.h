#pragma once

#include <string>

namespace win {
// A named lock held for the life of the object. Here it is an exclusive lock on the file
// "<name>.lock" in `folder` (the temporary folder when empty): the system drops it when the
// holder dies, so a crashed first instance never leaves a stale lock.
//
// Only a regular file of this user is obeyed. Anything else under that name (another user's
// file, a link, a folder) is replaced by a file of this user when the folder allows it; when it
// does not, the lock counts as created without being held, so nobody else can keep this user's
// program from starting.
class NamedMutex {
public:
    explicit NamedMutex(const std::wstring& name, const std::string& folder = {});
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    // True when this process took the lock (it is the first instance). A lock that could not be
    // set up for another reason also counts as created, as the first instance goes on then.
    bool created() const { return createdHere; }

private:
    int fd = -1;
    bool createdHere = false;
};
} // namespace win
