/*
 * Measures TCP connect times to the chosen server and turns their growth under load into a grade.
 * Probing is a loop of single shots: a ping, its reply or failure, a short pause, the next ping.
 * The loop runs while the probe is active, and endProbing stops it and reduces the collected
 * series to one latency and one jitter. The unloaded baseline comes first and leads into the
 * download pre-test; gradeBufferbloat needs the figures of all three phases.
 */
#include "diagnostics/speedtest/SpeedtestParts.h"

#include "app/log/Log.h"
#include "diagnostics/pingers/TcpPinger.h"

#include <QTimer>

namespace {

// The figure of a series: the mean of its highest fifth (the plain mean of short series).
template <typename T> float loadedFigure(const std::vector<T>& values)
{
    return Speedtest::trimmedMean(std::vector<float>(values.begin(), values.end()), 0.8f, 0, 0);
}

} // namespace

// Each baseline starts with a fresh probe record, so no figures of an earlier one remain. The
// timer stops when the run finishes; otherwise it fires once, releases itself and clears the
// pointer kept to it before the baseline is closed.
void Speedtest::startBufferbloatBaseline()
{
    bufferbloat = std::make_unique<BufferbloatProbe>();
    startProbing();
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setInterval(timing.baselineMs);
    bufferbloat->baselineTimer = timer;
    connect(this, &DiagnosticTest::finished, timer, &QTimer::stop);
    connect(timer, &QTimer::timeout, this, [this, timer] {
        timer->deleteLater();
        if (bufferbloat)
            bufferbloat->baselineTimer = nullptr;
        endBaseline();
    });
    timer->start();
}

// The pinger and the pause timer are made at the first call and reused later, so their signals are
// connected once; connecting them per phase would record each reply several times. The record made
// by startBufferbloatBaseline must exist, and serverAddress and serverPort must be set.
void Speedtest::startProbing()
{
    BufferbloatProbe& probe = *bufferbloat;
    if (!probe.reprobeTimer) {
        probe.reprobeTimer = new QTimer(this);
        probe.reprobeTimer->setSingleShot(true);
        probe.reprobeTimer->setInterval(timing.reprobeMs);
        connect(this, &DiagnosticTest::finished, probe.reprobeTimer, &QTimer::stop);
        connect(probe.reprobeTimer, &QTimer::timeout, this, [this] {
            if (bufferbloat && bufferbloat->active)
                bufferbloat->pinger->ping(serverAddress, std::chrono::milliseconds(timing.probeTimeoutMs));
        });
    }
    if (!probe.pinger) {
        probe.pinger = new TcpPinger(0, this);
        probe.pinger->setPort(std::uint16_t(serverPort));
        probe.pinger->bindAddress = bindAddress();
        connect(probe.pinger, &Pinger::success, this, &Speedtest::onProbeReply);
        // A failed probe adds no sample and only schedules the next one, so a lost connection
        // attempt does not end the loop.
        connect(probe.pinger, &Pinger::failed, this, [this] {
            if (bufferbloat && bufferbloat->active)
                bufferbloat->reprobeTimer->start();
        });
    }
    // Each phase's latency comes from its own probes: the unloaded baseline, then the download,
    // then the upload.
    probe.rtts.clear();
    probe.jitters.clear();
    probe.active = true;
    probe.pinger->ping(serverAddress, std::chrono::milliseconds(timing.probeTimeoutMs));
}

// Successive round trips of 20, 26 and 23 ms add the jitters 6 and 3, so there is one jitter fewer
// than replies. After failed probes the comparison is with the last reply that did arrive.
void Speedtest::onProbeReply(int rtt, int)
{
    if (!bufferbloat || !bufferbloat->active)
        return;
    auto& rtts = bufferbloat->rtts;
    if (!rtts.empty())
        bufferbloat->jitters.push_back(float(std::abs(rtt - rtts.back())));
    rtts.push_back(rtt);
    bufferbloat->reprobeTimer->start();
}

void Speedtest::endProbing(int& rtt, float& jitter)
{
    // Cleared first because a probe may still be under way: its reply or failure would otherwise
    // restart the pause timer and keep the loop alive.
    bufferbloat->active = false;
    if (bufferbloat->reprobeTimer)
        bufferbloat->reprobeTimer->stop();
    // The conversion drops the fraction, so 23.7 ms is stored as 23; the grade compares whole
    // milliseconds.
    rtt = int(loadedFigure(bufferbloat->rtts));
    jitter = loadedFigure(bufferbloat->jitters);
}

void Speedtest::endBaseline()
{
    // The run may have ended before the timer fires, and then no download may start.
    if (!bufferbloat || state_ != BufferbloatPreTest)
        return;
    endProbing(bufferbloat->noloadRtt, bufferbloat->noloadJitter);
    if (Log::exists())
        Log::debug(QStringLiteral("Bufferbloat baseline: latency: %1 ms, jitter: %2")
                       .arg(bufferbloat->noloadRtt)
                       .arg(QString::number(bufferbloat->noloadJitter, 'f', 1))
                       .toStdString());
    startDownloadPreTest();
}

// Grades the larger of the two increases over the unloaded latency. With 20 ms unloaded, 45 under
// download and 80 under upload, the increase is 60, which is no longer below 60 and gives C. An
// empty text means no grade could be given.
QString Speedtest::bufferbloatGrade(int noloadRtt, int downloadRtt, int uploadRtt)
{
    if (uploadRtt <= 0 || downloadRtt <= 0 || noloadRtt <= 0) {
        Log::debug("Invalid bufferbloat latencies");
        return {};
    }
    // Latency at half the unloaded value or less under load makes the measurement implausible: 20
    // ms unloaded refuses 10 but accepts 11.
    if (uploadRtt < noloadRtt && noloadRtt >= 2 * uploadRtt) {
        Log::debug("Invalid bufferbloat upload latency");
        return {};
    }
    if (downloadRtt < noloadRtt && noloadRtt >= 2 * downloadRtt) {
        Log::debug("Invalid bufferbloat download latency");
        return {};
    }
    // This can be negative when both loaded values are slightly lower than the unloaded one; 20
    // against 18 and 15 gives -2 and so A+.
    const int increase = std::max(uploadRtt, downloadRtt) - noloadRtt;
    if (increase < 5)
        return QStringLiteral("A+");
    if (increase < 30)
        return QStringLiteral("A");
    if (increase < 60)
        return QStringLiteral("B");
    if (increase < 200)
        return QStringLiteral("C");
    if (increase < 400)
        return QStringLiteral("D");
    return QStringLiteral("F");
}

// Copies the figures of the three phases into the result, so each phase must have gone through
// endProbing before. The bufferbloat flag is set even when the grade is empty, which keeps the
// measured values available without one.
void Speedtest::gradeBufferbloat()
{
    const BufferbloatProbe& p = *bufferbloat;
    Result& r = *testResult;
    r.grade = bufferbloatGrade(p.noloadRtt, p.downloadRtt, p.uploadRtt);
    r.hasBufferbloat = true;
    r.noloadRtt = p.noloadRtt;
    r.downloadRtt = p.downloadRtt;
    r.uploadRtt = p.uploadRtt;
    r.noloadJitter = p.noloadJitter;
    r.downloadJitter = p.downloadJitter;
    r.uploadJitter = p.uploadJitter;
    if (!Log::exists())
        return;
    if (Log::threshold >= Log::Debug) {
        // Increases are shown as at least 0: an unloaded jitter of 3.0 against 2.5 under load is
        // logged as +0.0. The result keeps the measured values.
        auto plus = [](double v) { return QString::number(std::max(v, 0.0), 'f', 1); };
        Log::debug("Bufferbloat test result:");
        Log::debug(QStringLiteral("  grade: %1").arg(r.grade.isEmpty() ? QStringLiteral("-") : r.grade).toStdString());
        Log::debug(QStringLiteral("  download: +%1 ms (jitter +%2 ms)")
                       .arg(std::max(p.downloadRtt - p.noloadRtt, 0))
                       .arg(plus(p.downloadJitter - p.noloadJitter))
                       .toStdString());
        Log::debug(QStringLiteral("  upload: +%1 ms (jitter +%2 ms)")
                       .arg(std::max(p.uploadRtt - p.noloadRtt, 0))
                       .arg(plus(p.uploadJitter - p.noloadJitter))
                       .toStdString());
    } else {
        Log::info(QStringLiteral("Bufferbloat grade: %1").arg(r.grade).toStdString());
    }
}
