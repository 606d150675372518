#include "support/services/ServiceJournal.h"

#include <algorithm>

namespace testsupport {

void ServiceJournal::add(std::string entry)
{
    std::lock_guard lock(mutex);
    list.push_back(std::move(entry));
}

std::vector<std::string> ServiceJournal::entries() const
{
    std::lock_guard lock(mutex);
    return list;
}

std::vector<std::string> ServiceJournal::matching(const std::string& prefix) const
{
    std::vector<std::string> out;
    for (const auto& entry : entries())
        if (entry.rfind(prefix, 0) == 0)
            out.push_back(entry);
    return out;
}

int ServiceJournal::count(const std::string& entry) const
{
    const auto all = entries();
    return static_cast<int>(std::count(all.begin(), all.end(), entry));
}

void ServiceJournal::clear()
{
    std::lock_guard lock(mutex);
    list.clear();
}

JournalEntry::JournalEntry(std::shared_ptr<ServiceJournal> journal, std::string name)
    : book(std::move(journal))
    , name(std::move(name))
{
    book->add("create " + this->name);
}

JournalEntry::~JournalEntry()
{
    book->add("release " + name);
}

} // namespace testsupport
