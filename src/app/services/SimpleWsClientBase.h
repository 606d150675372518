#pragma once

#include <QObject>

namespace services {

// A fetcher of remote content from the web service. GUI thread. fetch() sends one request at a
// time; each fetch ends with exactly one of requestFinished (the answer was accepted) or
// errorOccurred, after which completedOnce() holds.
class SimpleWsClientBase : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void fetch() = 0;
    // Starts a new fetch when this fetcher allows fetching again (dropping an older request still
    // in flight); otherwise does nothing.
    virtual void refetch() { }
    // A fetch has ended at least once, successfully or not.
    virtual bool completedOnce() const = 0;

Q_SIGNALS:
    void requestFinished();
    void errorOccurred();
};

} // namespace services
