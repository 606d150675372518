#pragma once

#include "support/services/ServiceJournal.h"

#include <QObject>

#include <memory>
#include <utility>

namespace testsupport {

// A remote-content fetcher that ends a fetch only when the test says so.
template <class Base> class FakeFetcher : public Base, public JournalEntry {
public:
    FakeFetcher(QObject* parent, std::shared_ptr<ServiceJournal> j, const char* name)
        : Base(parent)
        , JournalEntry(std::move(j), name)
    {
    }
    void fetch() override { ++fetches; }
    void refetch() override { ++refetches; }
    bool completedOnce() const override { return completed; }
    // Ends the fetch: requestFinished when `accepted`, errorOccurred otherwise.
    void end(bool accepted)
    {
        completed = true;
        valid = valid || accepted;
        if (accepted)
            Q_EMIT this->requestFinished();
        else
            Q_EMIT this->errorOccurred();
    }
    int fetches = 0;
    int refetches = 0;
    bool completed = false;
    bool valid = false;
};

} // namespace testsupport
