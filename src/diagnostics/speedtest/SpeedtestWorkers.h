#pragma once

#include <QIODevice>
#include <QMutex>
#include <QThread>

class CustomHttpRequest;

// One transfer stream of a speed test: a thread of its own that runs one request (moved to it
// before the start) and reports to the test on the GUI thread through queued signals, in this
// order: `requestCreated`, any number of `accountBytes`, then `requestFinished`. The thread owns
// the request and ends with it; the worker object (GUI thread) deletes itself once its thread
// has finished, which is always after its `requestFinished` was delivered, so the test may call
// `abortStream` on any worker whose `requestFinished` it has not handled yet.
class SpeedtestStreamWorker : public QThread {
    Q_OBJECT
public:
    enum class Direction { Download, Upload };

    // `uploadBytes`: the declared body length of an upload.
    SpeedtestStreamWorker(Direction direction, CustomHttpRequest* request, qint64 uploadBytes);

    // Ends the stream's request (it then finishes without success); any thread, idempotent.
    void abortStream();

Q_SIGNALS:
    void requestCreated();
    // Bytes moved since the last report: the body received (downloads, gathered every 10 ms) or
    // written (uploads).
    void accountBytes(qlonglong count);
    void requestFinished(bool success, int status);

protected:
    void run() override;

private:
    Direction direction;
    qint64 uploadBytes;
    QMutex mutex;
    CustomHttpRequest* request; // null once the thread released it
};

// The body of every upload: the letter "a" without end; the request stops at its content length.
class UploadIoDevice : public QIODevice {
    Q_OBJECT
public:
    using QIODevice::QIODevice;
    bool isSequential() const override { return true; }
    bool open(OpenMode mode) override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }
};
