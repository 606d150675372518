#pragma once

// The QML singleton `AppController` of `brevano` as the shell uses it: the proxy switch.
#include <QObject>

namespace qmlfakes {

class FakeAppController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool proxyRunning MEMBER proxyRunning NOTIFY proxyRunningChanged)
    Q_PROPERTY(int startProxyCalls MEMBER startProxyCalls)
    Q_PROPERTY(int stopProxyCalls MEMBER stopProxyCalls)
    Q_PROPERTY(bool startResult MEMBER startResult)
public:
    // A successful start runs the proxy at once; a stop ends it at once.
    Q_INVOKABLE bool startProxy();
    Q_INVOKABLE void stopProxy();
    Q_INVOKABLE void reset();

    bool proxyRunning = false;
    int startProxyCalls = 0;
    int stopProxyCalls = 0;
    bool startResult = true;

Q_SIGNALS:
    void proxyRunningChanged(bool value);
};

} // namespace qmlfakes
