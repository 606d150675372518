#pragma once

#include "diagnostics/tools/DiagnosticTest.h"

#include <QHostAddress>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DnsPinger;
class QTimer;

// Compares the system's DNS resolver with four public ones: for the run length it sends one query
// to every resolver each 100 ms (alternating between a resolver's two addresses), counts answered,
// empty and unanswered queries, and at the end ranks the resolvers by average reply time. The
// result places the system's resolver in that ranking and scores it; the test fails when no system
// resolver is configured or when it never answered with an address. No `updated` is emitted.
class DnsTest : public DiagnosticTest {
    Q_OBJECT
public:
    struct Server {
        QHostAddress address;
        QHostAddress address2; // null when the resolver has none
        QString description;
        QString location;
        bool isSystemDns = false;
        std::uint32_t queriesSent = 0;
        std::uint32_t queriesSuccess = 0; // replies carrying an address record
        std::uint32_t queriesError = 0; // replies without one
        std::uint32_t totalRtt = 0; // ms, over every reply
    };

    class Result : public DiagnosticTest::Result {
    public:
        std::vector<Server> servers;
        int systemDnsIndex = -1;
        QJsonObject toJson() const override;
    };

    // What the test measures against: the public resolvers, the system's list and the resolvers'
    // port. The program's are `system()`; tests point them at loopback stand-ins.
    struct Targets {
        std::vector<Server> publicServers;
        std::function<std::optional<std::pair<QString, QString>>()> systemServers;
        std::uint16_t port = 53;
        static Targets system();
    };

    static constexpr int sweepIntervalMs = 100;
    static constexpr int queryTimeoutMs = 1000;
    static constexpr int deadlineMarginMs = 1000;

    DnsTest(const QString& domain, int runLengthMs, QObject* parent = nullptr, Targets targets = Targets::system());

    // Mean reply time of a server over its answered queries; 0 when none was answered.
    static float averageRtt(const Server& server);
    // The record of the system's resolver and the index of the public entry it is (or -1): a
    // private-use or loopback primary is "Local DNS server" / "Local Network"; else the public
    // entry's names (matched by the primary, then by the secondary); else "Unknown".
    static std::pair<Server, int> describeSystemServer(
        const QHostAddress& primary, const QHostAddress& secondary, const std::vector<Server>& publicServers);

protected:
    void onStart() override;
    DiagnosticTest::Result* result() override;

private:
    void detectSystemDns();
    void sendQueries();
    void onDnsReply(const QHostAddress& dns_server, bool has_ip_records, int rtt);
    Server* findServer(const QHostAddress& address);

    DnsPinger* pinger;
    QString domain;
    Targets targets;
    std::unique_ptr<Server> systemServer;
    std::unique_ptr<Result> testResult;
    QTimer* queryTimer = nullptr;
};
