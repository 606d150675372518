/*
 * Drives the throughput part of a run: download pre-test, download test, upload pre-test, upload
 * test, with one shared timer limiting each phase. A pre-test's speed decides how many streams the
 * main test opens and, for downloads, which size they fetch. Streams are worker threads whose
 * signals arrive queued; a stream that closes is normally replaced, which keeps the line loaded
 * until the phase ends. Their bytes collect in the current `Transfer`, and the periodic samples
 * taken from it yield the final speed. Signals left over from an earlier phase are told apart by
 * the state each stream remembered when it was added.
 */
#include "diagnostics/speedtest/SpeedtestParts.h"

#include "app/log/Log.h"
#include "runtime/http/CustomHttpRequest.h"

#include <QTimer>

#include <cmath>

namespace {

QString oneDecimal(double v)
{
    return QString::number(v, 'f', 1);
}
QString shortest(double v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

// Empties the list before aborting. When the aborted streams report their end, `streamClosed` no
// longer finds them and opens no replacements.
void Speedtest::abortStreams()
{
    if (!transfer)
        return;
    for (SpeedtestStreamWorker* worker : std::exchange(transfer->activeRequests, {}))
        worker->abortStream();
}

// Counting from the first byte leaves connection setup out of the duration. Needs a live
// `transfer`; gives 0 while no byte has arrived.
qint64 Speedtest::msSinceFirstByte() const
{
    return transfer->firstByteTime ? msSince(*transfer->firstByteTime) : 0;
}

void Speedtest::startDownloadPreTest()
{
    if (downloadSeconds == 0) {
        Log::info("Skipping download test");
        startUploadPreTest();
        return;
    }
    Log::debug("Starting download pre-test");
    // Must precede the streams: `addStream` remembers the current state, and a stream's reports
    // count only while that state lasts.
    setState(DownloadPreTest);
    transfer = std::make_unique<Transfer>();
    transfer->streams = 4;
    transfer->seconds = timing.downloadPreTestSeconds;
    downloadSize = 750;
    for (int i = 0; i < transfer->streams; ++i)
        addDownloadStream();
    startPhaseTimer();
}

void Speedtest::startPhaseTimer()
{
    // One timer for every phase: a phase that ends early stops it, so it never cuts the next one.
    if (!phaseTimer) {
        phaseTimer = new QTimer(this);
        phaseTimer->setSingleShot(true);
        // Without this, a run that finishes in the middle of a phase would still get its timeout.
        connect(this, &DiagnosticTest::finished, phaseTimer, &QTimer::stop);
        connect(phaseTimer, &QTimer::timeout, this, [this] {
            // The phase-end methods return early when no byte arrived, before their own abort, so
            // the streams are ended here first.
            abortStreams();
            if (state_ == DownloadPreTest || state_ == DownloadTest)
                endDownloadPhase();
            else
                endUploadPhase();
        });
    }
    phaseTimer->start(transfer->seconds * 1000);
}

// The phase timer is kept for reuse, but the sample timer is discarded because `startSampleTimer`
// creates a new one for each main test.
void Speedtest::stopPhaseTimers()
{
    if (phaseTimer)
        phaseTimer->stop();
    if (sampleTimer) {
        sampleTimer->stop();
        sampleTimer->deleteLater();
        sampleTimer = nullptr;
    }
}

// Ends both download phases. After the pre-test it sets up and starts the main test; after the
// main test it stores the results and moves on to the upload.
void Speedtest::endDownloadPhase()
{
    stopPhaseTimers();
    if (!transfer || !transfer->firstByteTime) {
        fail(tr("No data transferred during the download test"));
        return;
    }
    abortStreams();
    const qint64 elapsed = msSinceFirstByte();
    if (state_ == DownloadPreTest) {
        // Whole milliseconds are truncated, so a first byte that came just before the end gives 0,
        // which cannot be divided by.
        if (elapsed <= 0) {
            fail(tr("The download pre-test failed"));
            return;
        }
        // Bytes times 8 over milliseconds times 1000 is megabits per second, hence 0.008:
        // 5,000,000 bytes in 4000 ms are 10 Mbps.
        const float speed = transfer->totalBytes * 0.008f / float(elapsed);
        if (Log::exists()) {
            Log::debug("Download pre-test result:");
            Log::debug(QStringLiteral("  duration: %1 ms").arg(elapsed).toStdString());
            Log::debug(QStringLiteral("  speed: %1 mbps").arg(shortest(speed)).toStdString());
        }
        // Pre-test traffic counts towards the reported volume, so it is added before the record is
        // replaced.
        testResult->downloadBytes += transfer->totalBytes;
        transfer = std::make_unique<Transfer>();
        // For example, 2.5 Mbps gets two streams.
        transfer->streams = speed >= 4 ? 4 : speed >= 1 ? 2 : 1;
        downloadSize = chooseDownloadSize(speed, transfer->streams, downloadSeconds);
        // Gives the first sample its starting point; while this is empty, `takeSample` returns at
        // once.
        transfer->lastSampleTime = std::chrono::steady_clock::now();
        transfer->seconds = downloadSeconds;
        startSampleTimer();
        Log::info("Testing download speed...");
        if (Log::exists())
            Log::debug(QStringLiteral("Download streams: %1, size %2 (%3 MiB)")
                           .arg(transfer->streams)
                           .arg(downloadSize)
                           .arg(oneDecimal(sizeClassBytes(downloadSize) / 1048576.0))
                           .toStdString());
        // From here on, byte reports still queued from pre-test streams no longer match the state
        // and are dropped.
        setState(DownloadTest);
        if (bufferbloat)
            startProbing();
        for (int i = 0; i < transfer->streams; ++i)
            addDownloadStream();
        startPhaseTimer();
        return;
    }
    if (bufferbloat)
        endProbing(bufferbloat->downloadRtt, bufferbloat->downloadJitter);
    // The speed comes from the samples, not from total bytes over time; `elapsed` only feeds a
    // debug line. The samples are moved away below, so this has to come first.
    const float speed = testSpeed(elapsed, 0);
    testResult->downloadSpeed = speed;
    testResult->downloadBytes += transfer->totalBytes;
    testResult->downloadSamples = std::move(transfer->samples);
    if (Log::exists()) {
        if (Log::threshold >= Log::Debug) {
            Log::debug("Download test result:");
            Log::debug(QStringLiteral("  duration: %1 ms").arg(elapsed).toStdString());
            Log::debug(QStringLiteral("  speed: %1 mbps").arg(oneDecimal(speed)).toStdString());
            Log::debug(
                QStringLiteral("  volume: %1 MB").arg(oneDecimal(testResult->downloadBytes / 1048576.0)).toStdString());
        } else {
            Log::info(QStringLiteral("%1 mbps").arg(oneDecimal(speed)).toStdString());
        }
    }
    transfer.reset();
    startUploadPreTest();
}

// Opens each stream from the event loop instead of directly. The phase may have ended by the time
// the call runs, so the state is checked again there.
void Speedtest::scheduleUploadStreams(int count)
{
    for (int i = 0; i < count; ++i)
        QTimer::singleShot(0, this, [this] {
            if (transfer && (state_ == UploadPreTest || state_ == UploadTest))
                addUploadStream();
        });
}

void Speedtest::startUploadPreTest()
{
    // With no upload wanted, the run is complete here and the result goes out with whatever the
    // download stored.
    if (uploadSeconds == 0) {
        Log::info("Skipping upload test");
        Q_EMIT finished(testResult.get());
        return;
    }
    Log::debug("Starting upload pre-test");
    setState(UploadPreTest);
    Log::debug("Upload URL: " + testResult->server.url.toStdString());
    transfer = std::make_unique<Transfer>();
    // At most two streams, or one if the configuration asks for one.
    transfer->streams = std::min(testResult->config.uploadThreads, 2);
    transfer->seconds = timing.uploadPreTestSeconds;
    scheduleUploadStreams(transfer->streams);
    startPhaseTimer();
}

void Speedtest::endUploadPhase()
{
    // `streamClosed` can end the phase as well as the timer, so a call outside an upload phase
    // must do nothing.
    if (!transfer || (state_ != UploadPreTest && state_ != UploadTest))
        return;
    stopPhaseTimers();
    // Gives the next phase a fresh allowance of retries.
    retryCount = 0;
    if (!transfer->firstByteTime) {
        fail(tr("No data transferred during the upload test"));
        return;
    }
    abortStreams();
    const qint64 elapsed = msSinceFirstByte();
    if (state_ == UploadPreTest) {
        if (elapsed <= 0) {
            fail(tr("The upload pre-test failed"));
            return;
        }
        const float speed = transfer->totalBytes * 0.008f / float(elapsed);
        if (Log::exists()) {
            Log::debug("Upload pre-test result:");
            Log::debug(QStringLiteral("  duration: %1 ms").arg(elapsed).toStdString());
            Log::debug(QStringLiteral("  speed: %1 mbps").arg(shortest(speed)).toStdString());
        }
        testResult->uploadBytes += transfer->totalBytes;
        transfer = std::make_unique<Transfer>();
        // One stream for each 5 Mbps begun, within 2 to 16: 33 Mbps gives 7, 3 Mbps gives 2, 200
        // Mbps gives 16.
        transfer->streams = std::clamp(int(std::ceil(speed / 5.0f)), 2, 16);
        transfer->lastSampleTime = std::chrono::steady_clock::now();
        transfer->seconds = uploadSeconds;
        startSampleTimer();
        Log::info("Testing upload speed...");
        if (Log::exists())
            Log::debug(QStringLiteral("Upload streams: %1").arg(transfer->streams).toStdString());
        setState(UploadTest);
        if (bufferbloat)
            startProbing();
        scheduleUploadStreams(transfer->streams);
        startPhaseTimer();
        return;
    }
    if (bufferbloat)
        endProbing(bufferbloat->uploadRtt, bufferbloat->uploadJitter);
    // After more than 5 seconds the ten earliest samples stay out of the mean; with ten samples or
    // fewer, `trimmedMean` skips none.
    const float speed = testSpeed(elapsed, elapsed > 5000 ? 10 : 0);
    testResult->uploadSpeed = speed;
    testResult->uploadBytes += transfer->totalBytes;
    testResult->uploadSamples = std::move(transfer->samples);
    if (Log::exists()) {
        if (Log::threshold >= Log::Debug) {
            Log::debug("Upload test result:");
            Log::debug(QStringLiteral("  duration: %1 ms").arg(elapsed).toStdString());
            Log::debug(QStringLiteral("  speed: %1 mbps").arg(oneDecimal(speed)).toStdString());
            Log::debug(
                QStringLiteral("  volume: %1 MB").arg(oneDecimal(testResult->uploadBytes / 1048576.0)).toStdString());
        } else {
            Log::info(QStringLiteral("%1 mbps").arg(oneDecimal(speed)).toStdString());
        }
    }
    setState(Done);
    if (bufferbloat)
        gradeBufferbloat();
    transfer.reset();
    Q_EMIT finished(testResult.get());
}

void Speedtest::addDownloadStream()
{
    addStream(false);
}

void Speedtest::addUploadStream()
{
    addStream(true);
}

// Starts one worker thread around one request. The lambdas run on the test's thread and compare
// the remembered state with the current one, so a stream from an ended phase cannot add bytes or
// be replaced.
void Speedtest::addStream(bool upload)
{
    QString url;
    if (upload) {
        Log::debug("New upload stream");
        url = testResult->server.url;
    } else {
        url = endpoints.downloadUrl.arg(testResult->server.host).arg(downloadSize).arg(downloadSize);
        Log::debug("New download stream");
    }
    CustomHttpRequest* request = createRequest(url, -1);
    // Qt refuses to move an object that has a parent to another thread. From here the worker is
    // responsible for deleting the request.
    request->setParent(nullptr);
    const State remembered = state_;
    auto* worker = new SpeedtestStreamWorker(
        upload ? SpeedtestStreamWorker::Direction::Upload : SpeedtestStreamWorker::Direction::Download, request,
        timing.uploadBodyBytes);
    request->moveToThread(worker);
    connect(worker, &SpeedtestStreamWorker::accountBytes, this, [this, remembered](qlonglong count) {
        if (state_ == remembered)
            addTransferredBytes(count);
    });
    connect(worker, &SpeedtestStreamWorker::requestCreated, this,
        [this, worker, remembered] { registerStream(worker, remembered); });
    connect(worker, &SpeedtestStreamWorker::requestFinished, this,
        [this, worker, remembered, upload](
            bool success, int status) { streamClosed(worker, success, status, remembered, upload); });
    // Workers delete themselves, which turns their entries null; pruning keeps the list from
    // growing with each replaced stream.
    std::erase_if(streamThreads, [](const QPointer<SpeedtestStreamWorker>& w) { return w.isNull(); });
    streamThreads.push_back(worker);
    // Started only after the connections are made, or early signals would be lost.
    worker->start(QThread::TimeCriticalPriority);
}

// The signal is queued, so the phase may have ended since the stream was added. `abortStreams` did
// not know this worker then, so it is aborted here.
void Speedtest::registerStream(SpeedtestStreamWorker* worker, State remembered)
{
    if (transfer && state_ == remembered)
        transfer->activeRequests.push_back(worker);
    else
        worker->abortStream();
}

// Decides whether a closed stream is replaced. A download is replaced whatever its outcome, an
// upload freely only after success with status 200.
void Speedtest::streamClosed(SpeedtestStreamWorker* worker, bool success, int status, State remembered, bool upload)
{
    if (!transfer) {
        Log::debug("Ignore already closed request");
        return;
    }
    auto& active = transfer->activeRequests;
    const auto it = std::find(active.begin(), active.end(), worker);
    if (it == active.end()) {
        Log::debug("Ignore request not in active streams");
        return;
    }
    active.erase(it);
    if (state_ != remembered)
        return;
    if (!upload) {
        addDownloadStream();
        return;
    }
    if (success && status == 200) {
        addUploadStream();
        return;
    }
    Log::warning(QStringLiteral("Upload stream closed[%1]").arg(status).toStdString());
    // The count is shared by all streams of the phase, and a success does not reset it. Two
    // failures are retried; from the third on, failed streams are not replaced, and when the last
    // one is gone the phase ends early with the samples it has.
    if (++retryCount > 2) {
        if (active.empty()) {
            Log::warning("Upload finished with error, results may be partial");
            endUploadPhase();
        }
        return;
    }
    Log::info("Retrying...");
    addUploadStream();
}

void Speedtest::startSampleTimer()
{
    sampleTimer = new QTimer(this);
    sampleTimer->setInterval(timing.sampleIntervalMs);
    connect(this, &DiagnosticTest::finished, sampleTimer, &QTimer::stop);
    connect(sampleTimer, &QTimer::timeout, this, &Speedtest::takeSample);
    sampleTimer->start();
}

void Speedtest::takeSample()
{
    if (!transfer || !transfer->lastSampleTime)
        return;
    // At least 1 ms, since the interval is a divisor.
    const qint64 interval = std::max<qint64>(msSince(*transfer->lastSampleTime), 1);
    const float sample = transfer->intervalBytes * 0.008f / float(interval);
    transfer->samples.push_back(sample);
    // The displayed speed is the trimmed mean of the samples so far, not the latest sample.
    if (transfer->firstByteTime && state_ != Done)
        setCurrentMbps(testSpeed(msSinceFirstByte(), 0));
    const auto streams = int(transfer->activeRequests.size());
    if (Log::exists())
        Log::debug(QStringLiteral("  [sample] %1 Mbps (cur_size=%2 KB, interval=%3 ms, streams=%4)")
                       .arg(oneDecimal(sample))
                       .arg(shortest(transfer->intervalBytes / 1024.0))
                       .arg(interval)
                       .arg(streams)
                       .toStdString());
    const auto n = transfer->samples.size();
    // Considers one more upload stream at samples 15, 20, 25 and so on, up to the configured
    // maximum, if the streams average more than 25 Mbps each. Four streams at 120 Mbps make 30
    // each, so a fifth is added.
    if (state_ == UploadTest && streams > 0 && streams < testResult->config.maxUploadThreads && n >= 15
        && (n - 15) % 5 == 0 && sample / float(streams) > 25) {
        if (Log::exists())
            Log::debug(QStringLiteral("  [scale] adding upload stream (%1 -> %2, %3 Mbps/stream)")
                           .arg(streams)
                           .arg(streams + 1)
                           .arg(oneDecimal(sample / float(streams)))
                           .toStdString());
        addUploadStream();
    }
    // Time and byte count restart together, so the next sample covers just what arrives after this
    // one.
    transfer->lastSampleTime = std::chrono::steady_clock::now();
    transfer->intervalBytes = 0;
}

void Speedtest::addTransferredBytes(qint64 count)
{
    if (!transfer)
        return;
    // The first report starts the clock that the phase's duration is measured by.
    if (!transfer->firstByteTime)
        transfer->firstByteTime = std::chrono::steady_clock::now();
    transfer->totalBytes += float(count);
    transfer->intervalBytes += float(count);
}

// The one added to the milliseconds keeps the logged figure defined when no time has passed; it
// does not touch the returned speed.
float Speedtest::testSpeed(qint64 elapsedMs, int skip)
{
    if (Log::exists())
        Log::debug(QStringLiteral("Raw test speed: %1")
                       .arg(shortest(transfer->totalBytes * 0.008 / double(elapsedMs + 1)))
                       .toStdString());
    return trimmedMean(transfer->samples, 0.1f, 5, skip);
}
