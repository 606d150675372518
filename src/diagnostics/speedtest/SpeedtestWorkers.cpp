/*
 * Carries one request through its own thread and turns its progress into byte reports. The
 * handlers are tied to an object living in that thread, so they run in its event loop, which the
 * request's end stops. After that the request pointer is cleared and the request deleted.
 */
#include "diagnostics/speedtest/SpeedtestWorkers.h"

#include "runtime/http/CustomHttpRequest.h"

#include <QTimer>

#include <cstring>
#include <memory>

SpeedtestStreamWorker::SpeedtestStreamWorker(Direction direction, CustomHttpRequest* request, qint64 uploadBytes)
    : direction(direction)
    , uploadBytes(uploadBytes)
    , request(request)
{
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void SpeedtestStreamWorker::abortStream()
{
    // Held during the abort too, so `run` cannot delete the request between the check and the
    // call.
    QMutexLocker lock(&mutex);
    if (request)
        request->abort(); // queued to the stream's thread when called from another
}

void SpeedtestStreamWorker::run()
{
    CustomHttpRequest* const own = request;
    // Lives in this thread: what the stream moved and has not reported yet.
    QObject task;
    qint64 pending = 0;
    qint64 lastProgress = 0;
    QTimer flush;
    flush.setInterval(10);
    auto report = [this, &pending] {
        if (pending > 0)
            Q_EMIT accountBytes(std::exchange(pending, 0));
    };
    QObject::connect(&flush, &QTimer::timeout, &task, report);

    own->setBufferBody(false);
    std::unique_ptr<UploadIoDevice> device;
    if (direction == Direction::Upload) {
        device = std::make_unique<UploadIoDevice>();
        device->open(QIODevice::ReadOnly);
        own->setMethod("POST");
        own->setRawHeader("Content-Type", "application/x-www-form-urlencoded");
        own->setBodyDevice(device.get());
        own->setContentLength(uploadBytes);
        QObject::connect(own, &CustomHttpRequest::uploadProgress, &task, [&](qint64 sent) {
            // Progress is a running total, so only the increase is reported: 1000 and then 2500
            // give 1000 and 1500.
            if (sent > lastProgress)
                Q_EMIT accountBytes(sent - std::exchange(lastProgress, sent));
        });
    } else {
        QObject::connect(own, &CustomHttpRequest::dataReceived, &task, [&](qint64 bytes) {
            pending += bytes;
            if (!flush.isActive())
                flush.start();
        });
    }
    QObject::connect(own, &CustomHttpRequest::finished, &task, [this, own, report, &flush](bool success) {
        flush.stop();
        // Sends the bytes gathered since the last tick before the end is announced.
        report();
        Q_EMIT requestFinished(success, own->statusCode());
        quit();
    });

    Q_EMIT requestCreated();
    // If the start fails, the event loop is never entered, so the end is reported here with status
    // 0.
    if (own->start())
        exec();
    else
        Q_EMIT requestFinished(false, 0);
    {
        QMutexLocker lock(&mutex);
        request = nullptr;
    }
    // The upload device is a local of this function and so outlives the request that reads from
    // it.
    delete own;
}

bool UploadIoDevice::open(OpenMode mode)
{
    if (mode != QIODevice::ReadOnly || isOpen())
        return false;
    return QIODevice::open(mode);
}

qint64 UploadIoDevice::readData(char* data, qint64 maxSize)
{
    // Fills at most 256 KiB per read, however much is asked for.
    const qint64 n = std::min<qint64>(maxSize, 262'144);
    std::memset(data, 'a', std::size_t(n));
    return n;
}
