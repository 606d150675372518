#pragma once

#include "diagnostics/tools/DiagnosticTest.h"

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class CustomHttpRequest;
class SpeedtestStreamWorker;
class TcpPinger;
class QTimer;

// Every period and size a speed-test run uses; tests shorten them.
struct SpeedtestTiming {
    int retryPauseMs = 500;
    int fetchTimeoutMs = 5000;
    int requestTimeoutMs = 2500;
    int testSeconds = 12;
    int downloadPreTestSeconds = 2;
    int uploadPreTestSeconds = 3;
    int sampleIntervalMs = 100;
    int baselineMs = 5000;
    int probeTimeoutMs = 500;
    int reprobeMs = 100;
    qint64 uploadBodyBytes = 25'000'000;
};

// Download and upload throughput against a speed-test service, and on request the bufferbloat
// of the connection (the growth of latency under load). One run fetches the service's client
// configuration and two server lists (XML), measures the HTTP latency of the nearest servers and
// chooses one, optionally measures the unloaded TCP connect time to it, runs a download pre-test
// and test and an upload pre-test and test, and ends with `finished(result)`; any failure ends it
// with `errorOccurred` (and `finished` with null first, as for every diagnostic test).
//
// Files: Speedtest.cpp (the run up to the server choice), SpeedtestRecords.cpp (configuration and
// server-list documents, the result JSON), SpeedtestTransfer.cpp (the transfer phases and their
// stream threads), SpeedtestBufferbloat.cpp (the latency probes and the grade).
//
// GUI thread; only the transfer streams run on threads of their own, and their byte counts come
// back through queued signals. Where the service lives and every period the run uses are
// `Endpoints` and `Timing`, so tests point the run at a loopback server and shorten it.
class Speedtest : public DiagnosticTest {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(float currentMbps READ currentMbps NOTIFY currentMbpsChanged)
public:
    enum State {
        Ready = 0,
        FetchConfig = 1,
        FetchServers = 2,
        FindBestServer = 3,
        BufferbloatPreTest = 4,
        DownloadPreTest = 5,
        DownloadTest = 6,
        UploadPreTest = 7,
        UploadTest = 8,
        Done = 9
    };
    Q_ENUM(State)

    struct Config {
        QString clientIp;
        QString isp;
        double latitude = 0;
        double longitude = 0;
        int uploadThreads = 2;
        int maxUploadThreads = 32;
        QSet<QString> ignoredServerIds;
    };

    struct Server {
        QString id, host, name, url, country;
        double latitude = 0;
        double longitude = 0;
        double distance = 0;
        int bestLatency = 0; // ms, 0 = none yet
        int lastLatency = 0;
        std::vector<int> latencyDeltas;
    };

    class Result : public DiagnosticTest::Result {
    public:
        float downloadSpeed = 0;
        float uploadSpeed = 0;
        float downloadBytes = 0;
        float uploadBytes = 0;
        std::vector<float> downloadSamples;
        std::vector<float> uploadSamples;
        QString grade;
        int noloadRtt = 0, downloadRtt = 0, uploadRtt = 0;
        float noloadJitter = 0, downloadJitter = 0, uploadJitter = 0;
        bool hasBufferbloat = false;
        Config config;
        std::vector<Server> servers;
        Server server;
        float serverJitter = 0;
        QJsonObject toJson() const override;
    };

    // Where the service's documents and resources are. The URL templates take the server's
    // `host` as %1 (the download template the size class as %2 and %3).
    struct Endpoints {
        QString userAgentTemplate;
        QString configUrl;
        QStringList serverListUrls; // two
        QString latencyUrl;
        QString downloadUrl;
        QString ignoreIdsElement;
        QString skipHostPrefix;
        static Endpoints defaults();
    };

    using Timing = SpeedtestTiming;

    static constexpr qint64 maxDocumentBytes = 524'288;
    static constexpr int latencyPasses = 4;
    static constexpr int repliesPerPass = 30;
    static constexpr int latencyRequestsInFlight = 4;

    Speedtest(bool testDl, bool testUl, bool bufferbloat, QObject* parent = nullptr,
        Endpoints endpoints = Endpoints::defaults(), Timing timing = {});
    ~Speedtest() override;

    State state() const { return state_; }
    float currentMbps() const { return currentMbps_; }

    // The documents of the service: nullopt for an unusable configuration; the servers a list
    // offers, their distances from the configuration's position.
    static std::optional<Config> parseConfig(const QByteArray& body, const QString& ignoreIdsElement);
    static std::vector<Server> parseServers(
        const QByteArray& body, const Config& config, const QString& skipHostPrefix);
    static double distanceKm(double clientLat, double clientLon, double serverLat, double serverLon);
    // Host and port of a server's `host` ("name:port"; port 80 without one, 0 when unreadable).
    static std::pair<QString, int> splitHostPort(const QString& host);
    // The servers ordered for the choice: with a latency before without, lower latency first,
    // then nearer.
    static void sortForChoice(std::vector<Server>& servers);

    static float trimmedMean(std::vector<float> values, float fraction, int drop, int skip);
    static float sizeClassBytes(int sizeClass);
    static int chooseDownloadSize(float mbps, int streams, int seconds);
    static QString bufferbloatGrade(int noloadRtt, int downloadRtt, int uploadRtt);

Q_SIGNALS:
    void stateChanged(Speedtest::State value);
    void currentMbpsChanged(float value);
    void configRetrieved(const Speedtest::Config& config);
    void bestServerFound(const Speedtest::Server& server);
    void downloadSpeedMeasured(float mbps);
    void uploadSpeedMeasured(float mbps);

protected:
    void onStart() override;
    void onStop() override;
    DiagnosticTest::Result* result() override { return testResult.get(); }

private:
    struct LatencySearch;
    struct Transfer;
    struct BufferbloatProbe;

    void setState(State value);
    void setCurrentMbps(float value);
    CustomHttpRequest* createRequest(const QString& url, int timeoutMs);
    void fail(const QString& text);

    // The run up to the choice (Speedtest.cpp).
    void fetchConfig();
    void fetchServers();
    void pingServers();
    void askServer(std::size_t index);
    void selectServer();
    void onServerResolved(const QHostInfo& info);

    // The transfer phases (SpeedtestTransfer.cpp).
    void startDownloadPreTest();
    void startUploadPreTest();
    void addDownloadStream();
    void addUploadStream();
    void addStream(bool upload);
    void registerStream(SpeedtestStreamWorker* worker, State remembered);
    void streamClosed(SpeedtestStreamWorker* worker, bool success, int status, State remembered, bool upload);
    void abortStreams();
    void startPhaseTimer();
    // Ends the phase's timer and its sampling (every phase end, early or on time).
    void stopPhaseTimers();
    void startSampleTimer();
    void takeSample();
    void addTransferredBytes(qint64 count);
    float testSpeed(qint64 elapsedMs, int skip);
    void endDownloadPhase();
    void endUploadPhase();
    void scheduleUploadStreams(int count);
    qint64 msSinceFirstByte() const;

    // The bufferbloat probes (SpeedtestBufferbloat.cpp).
    void startBufferbloatBaseline();
    void startProbing();
    void onProbeReply(int rtt, int ttl);
    void endBaseline();
    void endProbing(int& rtt, float& jitter);
    void gradeBufferbloat();

    Endpoints endpoints;
    Timing timing;
    State state_ = Ready;
    float currentMbps_ = 0;
    int uploadSeconds = 0;
    int downloadSeconds = 0;
    bool bufferbloatEnabled = false;
    QString userAgent;
    std::unique_ptr<Result> testResult;
    QTimer* phaseTimer = nullptr;
    QTimer* sampleTimer = nullptr;
    QHostAddress serverAddress;
    int serverPort = 80;
    int retryCount = 0;
    int serverListIndex = 0;
    int downloadSize = 750;
    int lookupId = -1;
    std::unique_ptr<LatencySearch> latencySearch;
    std::unique_ptr<Transfer> transfer;
    std::unique_ptr<BufferbloatProbe> bufferbloat;
    // Every stream thread made, registered or not: the test ends those still running when it goes.
    std::vector<QPointer<SpeedtestStreamWorker>> streamThreads;
};

Q_DECLARE_METATYPE(Speedtest::Config)
Q_DECLARE_METATYPE(Speedtest::Server)
