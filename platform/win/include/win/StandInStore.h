#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace win {

// What the program would change on the system (scheduled tasks, firewall rules, registry values,
// service and power settings) is kept here instead, so its apply and revert logic runs and reads
// back what it wrote while nothing of the host changes. Records are grouped by kind; a record is
// a name with text fields. Each kind is one file "<kind>.records" in the store's folder.
//
// Threads and processes: any thread of any process may call. Each call opens the kind's file
// afresh under a lock held across processes (shared to read, exclusive to change), and a change
// replaces the file whole (written aside, then renamed) or appends one line, so nobody sees half a
// file.
//
// Errors: a failing file operation throws std::system_error with the system's error code. A file
// that is not in the store's format is never overwritten: every call on its kind throws
// std::system_error (EBADMSG) naming the file and line, and the file stays as it was. The one
// exception is a last line without its end (a write cut short): its record is read as absent,
// with a warning, and the next change drops it. A kind that is not a plain token ([a-z0-9-]+)
// throws std::invalid_argument.
class StandInStore {
public:
    using Fields = std::map<std::string, std::string>;

    // The store in `folder`, made (private to the user) at the first change.
    explicit StandInStore(std::string folder = defaultFolder());

    // The folder start-up named (under the app-data folder), else "Brevano/system" in
    // $XDG_CONFIG_HOME (~/.config when unset).
    static std::string defaultFolder();
    static void setDefaultFolder(std::string folder);
    // Where the store's warnings go (a torn line it read as absent); standard error when unset.
    static void setWarningHandler(std::function<void(const std::string&)> handler);

    std::optional<Fields> get(const std::string& kind, const std::string& name) const;
    // Names of the kind's records, sorted.
    std::vector<std::string> names(const std::string& kind) const;
    // Adds the record or replaces the one of that name.
    void put(const std::string& kind, const std::string& name, const Fields& fields);
    // False when there was no such record.
    bool remove(const std::string& kind, const std::string& name);
    // A kind that is a log of events: adds the record under the next sequence number (ten digits,
    // so names sort in the order the records came) and returns that name. The record is appended
    // to the file, which is rewritten only to drop the oldest records once the kind holds twice
    // `keep`: then the newest `keep` stay. An append that fails leaves the file as it was.
    std::string appendInSequence(const std::string& kind, const Fields& fields, std::size_t keep);

    const std::string& folder() const { return path; }

private:
    using Records = std::map<std::string, Fields>;
    std::string fileOf(const std::string& kind) const;
    // `torn`, when given, tells whether a last line without its end was left out.
    Records load(const std::string& file, bool* torn = nullptr) const;
    void save(const std::string& file, const Records& records) const;
    int lock(bool exclusive, bool create) const;

    std::string path;
};

} // namespace win
