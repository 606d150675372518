#include "diagnostics/scanner/ScannerController.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"
#include "diagnostics/tools/DiagnosticToolsContext.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The interface's public side as a test's report names it.
DiagnosticToolsContext::Location publicSideOf(
    const DiagnosticToolsContext& context, const DiagnosticToolsContext::Interface& chosen)
{
    const bool ipv4 = chosen.bindAddress.protocol() == QAbstractSocket::IPv4Protocol;
    return context.publicSide(chosen.macAddress,
        { ipv4 && !chosen.publicIPv4.isEmpty() ? chosen.publicIPv4 : chosen.publicIPv6, chosen.isp, chosen.city,
            chosen.country });
}

bool speedDiffers(float a, float b)
{
    return a != b || std::isnan(a) || std::isnan(b);
}

qint64 msElapsed(std::chrono::steady_clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count();
}

} // namespace

ScannerController::ScannerController(QObject* parent)
    : QObject(parent)
    , context(DiagnosticToolsContext::current())
{
}

ScannerController::~ScannerController() = default;

ScannerController* ScannerController::create(QQmlEngine* engine, QJSEngine*)
{
    return new ScannerController(engine);
}

QString ScannerController::testName(Test test)
{
    switch (test) {
    case Test::NoTest: return QStringLiteral("no-test");
    case Test::Dns: return QStringLiteral("dns");
    case Test::Ping: return QStringLiteral("ping");
    case Test::Speedtest: return QStringLiteral("speedtest");
    case Test::Mtr: return QStringLiteral("mtr");
    }
    return {};
}

// --- Starting tests ---

bool ScannerController::startDnsTest(const QString& host)
{
    return startTest(new DnsTest(host, dnsTestMs, this, context.dnsTargets()), Test::Dns);
}

bool ScannerController::startPingTest(Pinger::Protocol proto, const QString& host, int pingCount, int port)
{
    const int ipProtocol = toIpProtocol(proto);
    if (ipProtocol < 0) {
        Log::error(makeFormat("[Scanner] Invalid protocol: %1%") % int(proto));
        return false;
    }
    const int interval = proto == Pinger::Protocol::Tcp ? tcpPingIntervalMs() : pingIntervalMs();
    Log::info(makeFormat("[Scanner] startPingTest: proto=%1% intervalMs=%2% port=%3%") % int(proto) % interval % port);
    auto* test = new PingTest(
        ipProtocol, host, pingCount, interval, this, std::uint16_t(std::clamp(port, 0, 65535)), context.pingerMaker());
    return startTest(test, Test::Ping);
}

bool ScannerController::startSpeedtest(bool testDl, bool testUl, bool bufferbloat)
{
    auto* test
        = new ::Speedtest(testDl, testUl, bufferbloat, this, context.speedtestEndpoints(), context.speedtestTiming());
    // The shared state belongs to a running test until this one is taken.
    return startTest(test, Test::Speedtest, [this, test] {
        setSpeedtestState(test->state());
        setDownloadSpeed(0);
        setUploadSpeed(0);
        connect(test, &::Speedtest::stateChanged, this, &ScannerController::setSpeedtestState);
        connect(test, &::Speedtest::currentMbpsChanged, this, [this, test](float value) {
            if (test->state() == ::Speedtest::DownloadTest)
                setDownloadSpeed(value);
            else if (test->state() == ::Speedtest::UploadTest)
                setUploadSpeed(value);
        });
        connect(test, &::Speedtest::downloadSpeedMeasured, this, &ScannerController::setDownloadSpeed);
        connect(test, &::Speedtest::uploadSpeedMeasured, this, &ScannerController::setUploadSpeed);
        connect(test, &DiagnosticTest::finished, this, [this](DiagnosticTest::Result* result) {
            if (const auto* r = static_cast<::Speedtest::Result*>(result)) {
                setDownloadSpeed(r->downloadSpeed);
                setUploadSpeed(r->uploadSpeed);
            }
        });
    });
}

bool ScannerController::startMtrTest(const QString& host)
{
    return startMtr(new ::Mtr(host, 0, this, context.mtrPingerMaker()));
}

std::optional<ScannerController::Binding> ScannerController::chooseInterface()
{
    Binding binding;
    std::optional<DiagnosticToolsContext::Interface> chosen;
    if (context.hasInterfacesModel()) {
        if (selectedInterfaceMac_.isEmpty()) {
            chosen = context.primaryInterface();
        } else {
            chosen = context.interfaceByMac(selectedInterfaceMac_);
            if (!chosen) {
                Log::error(makeFormat("[Scanner] No interface found with mac address %1%")
                    % selectedInterfaceMac_.toStdString());
                return std::nullopt;
            }
        }
    }
    QJsonObject& keys = binding.startKeys;
    keys[QStringLiteral("timestamp")] = QDateTime::currentSecsSinceEpoch();
    if (chosen) {
        binding.address = chosen->bindAddress;
        if (binding.address.isNull() && !selectedInterfaceMac_.isEmpty()) {
            Log::error(
                makeFormat("[Scanner] No preferred address found for interface %1%") % chosen->name.toStdString());
            return std::nullopt;
        }
        const auto side = publicSideOf(context, *chosen);
        keys[QStringLiteral("isp")] = side.isp;
        keys[QStringLiteral("city")] = side.city;
        keys[QStringLiteral("country")] = side.country;
        keys[QStringLiteral("ip")] = side.ip;
        binding.interfaceJson = chosen->json;
    } else {
        const auto location = context.accountLocation().value_or(DiagnosticToolsContext::Location {});
        keys[QStringLiteral("isp")] = location.isp;
        keys[QStringLiteral("city")] = location.city;
        keys[QStringLiteral("country")] = location.country;
        keys[QStringLiteral("ip")] = location.ip;
    }
    return binding;
}

QJsonArray ScannerController::testInterfaces() const
{
    std::vector<DiagnosticToolsContext::Interface> usable;
    for (auto& each : context.activeInterfaces())
        if (!each.bindAddress.isNull())
            usable.push_back(std::move(each));
    // A record without a priority goes last.
    const auto rank = [](const DiagnosticToolsContext::Interface& each) {
        return each.json.value(QStringLiteral("priority")).toInt(std::numeric_limits<int>::max());
    };
    std::stable_sort(usable.begin(), usable.end(),
        [&](const auto& first, const auto& second) { return rank(first) < rank(second); });
    QJsonArray records;
    for (const auto& each : usable) {
        const auto side = publicSideOf(context, each);
        QJsonObject record = each.json;
        record[QStringLiteral("isp")] = side.isp;
        if (!side.ip.isEmpty()) {
            const bool ipv6 = QHostAddress(side.ip).protocol() == QAbstractSocket::IPv6Protocol;
            record[ipv6 ? QStringLiteral("publicIPv6") : QStringLiteral("publicIPv4")] = side.ip;
        }
        records.append(record);
    }
    return records;
}

bool ScannerController::startTest(DiagnosticTest* test, Test kind, const std::function<void()>& accepted)
{
    if (currentTest_ != Test::NoTest) {
        Log::error("[Scanner] A test is already running");
        test->deleteLater();
        return false;
    }
    Log::info(makeFormat("[Scanner] Start test: %1%") % testName(kind).toStdString());
    const auto binding = chooseInterface();
    if (!binding) {
        test->deleteLater();
        return false;
    }
    if (!binding->address.isNull()) {
        Log::info(makeFormat("[Scanner] Bind to address %1%") % binding->address.toString().toStdString());
        test->setBindAddress(binding->address);
    }
    if (accepted)
        accepted();
    connect(test, &DiagnosticTest::finished, this,
        [this, kind](DiagnosticTest::Result* result) { onFinished(kind, result); });
    connect(test, &DiagnosticTest::updated, this, [this, kind](const QJsonObject& result) {
        if (currentTest_ == Test::NoTest)
            return;
        QJsonObject copy = report;
        copy[QStringLiteral("result")] = result;
        copy[QStringLiteral("duration")] = msElapsed(startTime);
        Q_EMIT updated(kind, copy);
    });
    connect(test, &DiagnosticTest::errorOccurred, this,
        [this, kind](const QString& error) { Q_EMIT errorOccurred(kind, error); });
    testObject = test;
    setCurrentTest(kind);
    // `started` goes out before the test starts: a test that fails inside `start` (no system
    // resolver, say) then ends after its start was announced, never before.
    startTime = std::chrono::steady_clock::now();
    report = binding->startKeys;
    if (binding->interfaceJson)
        report[QStringLiteral("networkInterface")] = *binding->interfaceJson;
    Q_EMIT started(kind, report);
    test->start();
    return true;
}

bool ScannerController::startMtr(::Mtr* test)
{
    if (mtrTestObject) {
        Log::error("[Scanner] MTR test is already running");
        test->deleteLater();
        return false;
    }
    Log::info("[Scanner] Start test: mtr");
    const auto binding = chooseInterface();
    if (!binding) {
        test->deleteLater();
        return false;
    }
    if (!binding->address.isNull()) {
        Log::info(makeFormat("[Scanner] MTR bind to address %1%") % binding->address.toString().toStdString());
        test->setBindAddress(binding->address);
    }
    connect(test, &DiagnosticTest::finished, this, &ScannerController::onMtrFinished);
    connect(test, &DiagnosticTest::updated, this, [this](const QJsonObject& result) {
        if (!mtrTestObject)
            return;
        QJsonObject copy = mtrReport;
        copy[QStringLiteral("result")] = result;
        copy[QStringLiteral("duration")] = msElapsed(mtrStartTime);
        Q_EMIT updated(Test::Mtr, copy);
    });
    connect(test, &DiagnosticTest::errorOccurred, this,
        [this](const QString& error) { Q_EMIT errorOccurred(Test::Mtr, error); });
    mtrTestObject = test;
    mtrStartTime = std::chrono::steady_clock::now();
    mtrReport = binding->startKeys;
    if (binding->interfaceJson)
        mtrReport[QStringLiteral("networkInterface")] = *binding->interfaceJson;
    Q_EMIT started(Test::Mtr, mtrReport);
    test->start();
    return true;
}

// --- Ends ---

void ScannerController::onFinished(Test kind, DiagnosticTest::Result* result)
{
    if (currentTest_ == Test::NoTest)
        return;
    if (testObject)
        testObject->deleteLater();
    testObject = nullptr;
    if (stoppedByUser)
        Log::debug("[Scanner] The test was stopped before completion");
    else if (result)
        report[QStringLiteral("result")] = result->toJson();
    report[QStringLiteral("duration")] = msElapsed(startTime);
    if (kind == Test::Speedtest && !stoppedByUser && !report.value(QStringLiteral("result")).toObject().isEmpty())
        addToHistory(report);
    Log::info(makeFormat("[Scanner] Test stopped: %1%") % testName(kind).toStdString());
    const QJsonObject copy = std::exchange(report, {});
    stoppedByUser = false;
    setCurrentTest(Test::NoTest);
    Q_EMIT finished(kind, copy);
}

void ScannerController::onMtrFinished(DiagnosticTest::Result* result)
{
    if (!mtrTestObject)
        return;
    mtrTestObject->deleteLater();
    mtrTestObject = nullptr;
    if (result)
        mtrReport[QStringLiteral("result")] = result->toJson();
    mtrReport[QStringLiteral("duration")] = msElapsed(mtrStartTime);
    Log::info("[Scanner] Test stopped: mtr");
    const QJsonObject copy = std::exchange(mtrReport, {});
    Q_EMIT finished(Test::Mtr, copy);
}

void ScannerController::stop()
{
    stopTest();
    stopMtr();
}

void ScannerController::stopTest()
{
    if (testObject) {
        stoppedByUser = true;
        testObject->stop();
    }
}

void ScannerController::stopMtr()
{
    if (mtrTestObject)
        mtrTestObject->stop();
}

// --- History ---

QJsonArray ScannerController::getSpeedtestHistory() const
{
    DiskStorage* store = context.storage();
    const QString text = store ? store->internetDiagnostic.speedtestResult.read().toString() : QString();
    if (text.isEmpty())
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isArray()) {
        Log::warning("[Scanner] Invalid speedtest history data");
        return {};
    }
    return doc.array();
}

void ScannerController::addToHistory(const QJsonObject& entry)
{
    DiskStorage* store = context.storage();
    if (!store)
        return;
    QJsonArray history = getSpeedtestHistory();
    while (history.size() >= historyLimit)
        history.removeFirst();
    history.append(entry);
    // The result was shown already; a store that refuses it leaves it out of the history.
    if (!store->internetDiagnostic.speedtestResult.write(
            QString::fromUtf8(QJsonDocument(history).toJson(QJsonDocument::Compact))))
        Log::warning("[Scanner] Speed test result not kept in the history");
}

// --- Properties ---

void ScannerController::setSelectedInterfaceMac(const QString& val)
{
    if (val.isEmpty())
        Log::debug("[Scanner] Use default interface");
    else
        Log::debug(makeFormat("[Scanner] Use interface with address %1%") % val.toStdString());
    if (val == selectedInterfaceMac_)
        return;
    selectedInterfaceMac_ = val;
    Q_EMIT selectedInterfaceMacChanged(val);
}

void ScannerController::resetSelectedInterfaceMac()
{
    if (!selectedInterfaceMac_.isEmpty())
        setSelectedInterfaceMac(QString());
}

void ScannerController::setCurrentTest(Test value)
{
    currentTest_ = value;
    Q_EMIT currentTestChanged(value);
}

void ScannerController::setSpeedtestState(::Speedtest::State value)
{
    if (speedtestState_ == value)
        return;
    speedtestState_ = value;
    Q_EMIT speedtestStateChanged(value);
}

void ScannerController::setDownloadSpeed(float value)
{
    if (!speedDiffers(downloadSpeed, value))
        return;
    downloadSpeed = value;
    Q_EMIT speedtestDownloadSpeedChanged(value);
}

void ScannerController::setUploadSpeed(float value)
{
    if (!speedDiffers(uploadSpeed, value))
        return;
    uploadSpeed = value;
    Q_EMIT speedtestUploadSpeedChanged(value);
}

int ScannerController::readInterval(bool tcp) const
{
    DiskStorage* store = context.storage();
    const int value = store
        ? (tcp ? store->internetDiagnostic.tcpPingIntervalMs : store->internetDiagnostic.pingIntervalMs).read().toInt()
        : 1000;
    return std::max(value, minIntervalMs);
}

void ScannerController::writeInterval(bool tcp, int value)
{
    value = std::max(value, minIntervalMs);
    if (value == readInterval(tcp))
        return;
    // Refused, the signal carries the stored interval, which the field then shows.
    if (DiskStorage* store = context.storage(); store
        && !(tcp ? store->internetDiagnostic.tcpPingIntervalMs : store->internetDiagnostic.pingIntervalMs).write(value))
        value = readInterval(tcp);
    if (tcp)
        Q_EMIT tcpPingIntervalMsChanged(value);
    else
        Q_EMIT pingIntervalMsChanged(value);
}

int ScannerController::pingIntervalMs() const
{
    return readInterval(false);
}
int ScannerController::tcpPingIntervalMs() const
{
    return readInterval(true);
}
void ScannerController::setPingIntervalMs(int value)
{
    writeInterval(false, value);
}
void ScannerController::setTcpPingIntervalMs(int value)
{
    writeInterval(true, value);
}
int ScannerController::mtrIntervalMs() const
{
    return ::Mtr::intervalMs();
}
int ScannerController::mtrPingSize() const
{
    return ::Mtr::pingSize();
}

void ScannerController::setMtrIntervalMs(int value)
{
    if (value == mtrIntervalMs())
        return;
    // Refused, the signal carries the stored value, which the field then shows.
    if (!::Mtr::setIntervalMs(value))
        value = mtrIntervalMs();
    Q_EMIT mtrIntervalMsChanged(value);
}

void ScannerController::setMtrPingSize(int value)
{
    if (value == mtrPingSize())
        return;
    if (!::Mtr::setPingSize(value))
        value = mtrPingSize();
    Q_EMIT mtrPingSizeChanged(value);
}

int ScannerController::tcpPort() const
{
    DiskStorage* store = context.storage();
    return std::clamp(store ? store->internetDiagnostic.tcpingPort.read().toInt() : 0, 0, 65535);
}

void ScannerController::setTcpPort(int value)
{
    value = std::clamp(value, 0, 65535);
    if (value == tcpPort())
        return;
    // Refused, the signal carries the stored port, which the field then shows.
    if (DiskStorage* store = context.storage(); store && !store->internetDiagnostic.tcpingPort.write(value))
        value = tcpPort();
    Q_EMIT tcpPortChanged(value);
}

void ScannerController::resetPingIntervalMs()
{
    // Refused, as with a refused value, the signal carries the stored one, which the field shows.
    if (DiskStorage* store = context.storage(); store && !store->internetDiagnostic.pingIntervalMs.erase())
        LOG(warning, "The ping interval was not reset");
    Q_EMIT pingIntervalMsChanged(pingIntervalMs());
}

void ScannerController::resetTcpPingIntervalMs()
{
    if (DiskStorage* store = context.storage(); store && !store->internetDiagnostic.tcpPingIntervalMs.erase())
        LOG(warning, "The TCP ping interval was not reset");
    Q_EMIT tcpPingIntervalMsChanged(tcpPingIntervalMs());
}

void ScannerController::resetMtrIntervalMs()
{
    if (!::Mtr::resetIntervalMs())
        LOG(warning, "The MTR interval was not reset");
    Q_EMIT mtrIntervalMsChanged(mtrIntervalMs());
}

void ScannerController::resetMtrPingSize()
{
    if (!::Mtr::resetPingSize())
        LOG(warning, "The MTR ping size was not reset");
    Q_EMIT mtrPingSizeChanged(mtrPingSize());
}

void ScannerController::resetTcpPort()
{
    if (DiskStorage* store = context.storage(); store && !store->internetDiagnostic.tcpingPort.erase())
        LOG(warning, "The TCP ping port was not reset");
    Q_EMIT tcpPortChanged(tcpPort());
}
