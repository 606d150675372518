#pragma once

#include "service/World.h"

#include <string>
#include <vector>

namespace service {

// The web service's sign-ins kept in a file, so that the service started again honours them, as a
// real service's sessions outlive its processes. Only a hash of each token is kept: the file lets
// no reader sign in, nor holds any password. It is written whole at each change (a new file, mode
// 0600, renamed over the old one), so a process ended at any moment leaves the last whole list.
// Not thread-safe: its owner serialises the calls.
class SessionStore {
public:
    struct Entry {
        std::string tokenHash; // hashOf the session's token
        std::string email; // of the world's account
        ServerSelection selection;
    };

    explicit SessionStore(std::string path);

    // The SHA-256 of a token, in hex: what the store and the service's table key a session by.
    static std::string hashOf(const std::string& token);

    const std::string& path() const { return file; }

    // What the file holds (none when there is no file). A file that does not read as a list of
    // sessions is renamed to "<file>.unreadable", kept for whoever looks, and `problem` says why
    // and where; the list is then empty.
    std::vector<Entry> load(std::string& problem) const;
    // Throws std::runtime_error naming the file and the system's reason when it cannot.
    void save(const std::vector<Entry>& entries) const;

private:
    std::string file;
};

} // namespace service
