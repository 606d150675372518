#pragma once

#include <QNetworkReply>
#include <QObject>
#include <QVariantMap>

#include <string>

// Follows one reply through the stages of its exchange, counts its bytes, logs every stage
// change (when a log existed at construction) and summarises the outcome for failure reports.
// It only observes: the reply owns it (it is the tracker's parent) and nothing of the reply is
// changed. GUI thread only.
class RequestTracker : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
public:
    enum State {
        None = 0,
        Connecting = 1,
        TlsEstablished = 2,
        RequestSent = 3,
        HeadersReceived = 4,
        ResponseStarted = 5,
        ResponseReceived = 6,
    };
    Q_ENUM(State)

    RequestTracker(QNetworkReply* reply, const std::string& name);

    State state() const { return currentState; }

    // Keys "image_id", "request_state", "bytes_received", "bytes_total", "http_status",
    // "network_error_code", "error_message"; every value a string.
    QVariantMap toVariantMap(const QString& imageId) const;

Q_SIGNALS:
    void stateChanged(RequestTracker::State state);

private:
    void setState(State s);
    void logState();
    void onProgress(qint64 received, qint64 total);

    std::string name;
    QNetworkReply* reply;
    State currentState = None;
    qint64 bytesReceived = 0;
    qint64 bytesTotal = 0;
};

const char* stateName(RequestTracker::State state);
