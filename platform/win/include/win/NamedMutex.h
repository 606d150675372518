#pragma once

#include <string>

namespace win {
// A machine-wide named lock held for the life of the object. Here it is an exclusive lock on a
// file in the temporary folder: the system drops it when the holder dies, so a crashed first
// instance never leaves a stale lock.
class NamedMutex {
public:
    explicit NamedMutex(const std::wstring& name);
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
