#pragma once

#include <string>

namespace win {
// A named lock held for the life of the object. Here it is an exclusive lock on the file
// "<name>.lock" in `folder` (the temporary folder when empty): the system drops it when the
// holder dies, so a crashed first instance never leaves a stale lock.
//
// Only a regular file of this user is obeyed. Anything else under that name (another user's
// file, a link, a folder) is replaced by a file of this user when the folder allows it; when it
// does not, the lock fails (see `Outcome`).
class NamedMutex {
public:
    enum class Outcome {
        Created, // this process holds the lock
        AlreadyExists, // another process holds it
        Failed, // no lock could be had (`error` says why); nothing is held
    };

    explicit NamedMutex(const std::wstring& name, const std::string& folder = {});
    ~NamedMutex();
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;

    Outcome outcome() const { return result; }
    // The system error of a failed lock; 0 otherwise.
    int error() const { return failure; }
    // False only when another process holds the lock. A failed lock counts as created, as on the
    // system the program was written for; callers that must tell it apart ask `outcome`.
    bool created() const { return result != Outcome::AlreadyExists; }

private:
    int fd = -1;
    Outcome result = Outcome::Failed;
    int failure = 0;
};
} // namespace win
