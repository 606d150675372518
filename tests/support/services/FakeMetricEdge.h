#pragma once

#include "app/services/MetricEdge.h"
#include "support/services/ServiceJournal.h"

#include <vector>

namespace testsupport {

class FakeMetricEdge : public services::MetricEdge, public JournalEntry {
public:
    FakeMetricEdge(QObject* parent, std::shared_ptr<ServiceJournal> j);
    void set_context(const QStringList& c) override { context = c; }
    bool has_pending() const override { return pending; }
    bool deadlineReached() const override { return reached; }
    void send_events(std::chrono::milliseconds deadline) override;
    void flush() override { ++flushes; }
    void enqueueEvent(const EventDescriptor& event) override { events.push_back(event); }
    // Each send is written to the journal as "MetricEdge send <ms>".
    bool pending = false;
    bool reached = false;
    // A send that ends at once; otherwise the send never reports (a service that hangs).
    bool answers = true;
    QStringList context;
    int flushes = 0;
    std::vector<EventDescriptor> events;
};

inline FakeMetricEdge::FakeMetricEdge(QObject* parent, std::shared_ptr<ServiceJournal> j)
    : services::MetricEdge(parent)
    , JournalEntry(std::move(j), "MetricEdge")
{
}

inline void FakeMetricEdge::send_events(std::chrono::milliseconds deadline)
{
    journal().add("MetricEdge send " + std::to_string(deadline.count()));
    if (!answers)
        return;
    pending = false;
    Q_EMIT events_send_completed();
}

} // namespace testsupport
