#pragma once

#include "app/services/ConnectionReport.h"
#include "app/services/EventService.h"
#include "support/services/ServiceJournal.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace libbrevano {
class BridgePoolSocket;
}

namespace testsupport {

// One report the application asked for: its kind (0 start, 1 end), the connection, the library
// sockets it was handed and the event service it sends with.
struct ReportRequest {
    int kind = 0;
    int connectionId = 0;
    std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>> sockets;
    QPointer<services::EventService> sender;
};

// Records each create_and_send in the factory's list (and "ConnectionReport <kind> #<id>" in the
// journal) and reports finished on the next turn of the event loop.
class FakeConnectionReport : public services::ConnectionReport, public JournalEntry {
public:
    FakeConnectionReport(QObject* parent, std::shared_ptr<ServiceJournal> j,
        std::shared_ptr<std::vector<ReportRequest>> requests, services::EventService* sender, int kind);
    void create_and_send(
        const Connection* connection, std::vector<std::shared_ptr<libbrevano::BridgePoolSocket>>&& sockets) override;

private:
    std::shared_ptr<std::vector<ReportRequest>> requests;
    QPointer<services::EventService> sender;
    int kind;
};

} // namespace testsupport
