#pragma once

// The one journal of the service fakes (FakeServiceFactory.h): every fake writes "create <Name>"
// when it is made and "release <Name>" when it goes, so tests read the order of a whole lifecycle.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

// What happened to the services, in order: "create <Name>", "release <Name>", and what a test or
// fake adds itself. Any thread.
class ServiceJournal {
public:
    void add(std::string entry);
    std::vector<std::string> entries() const;
    // The entries that start with `prefix`, in order.
    std::vector<std::string> matching(const std::string& prefix) const;
    int count(const std::string& entry) const;
    void clear();

private:
    mutable std::mutex mutex;
    std::vector<std::string> list;
};

// Writes the create and release entries of one fake.
class JournalEntry {
public:
    JournalEntry(std::shared_ptr<ServiceJournal> journal, std::string name);
    ~JournalEntry();
    ServiceJournal& journal() const { return *book; }

private:
    std::shared_ptr<ServiceJournal> book;
    std::string name;
};

} // namespace testsupport
