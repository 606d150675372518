#pragma once

// The network-map start the shell calls after a sign-in (the context property
// "NetworkMapController"): records the calls and reports success.
#include <QObject>
#include <QVariant>

namespace qmlfakes {

class FakeNetworkMapController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int calls MEMBER calls)
    Q_PROPERTY(QVariant lastData MEMBER lastData)
public:
    Q_INVOKABLE bool startNetworkMap(bool quick, QVariant initial_data)
    {
        ++calls;
        lastData = initial_data;
        return true;
    }
    Q_INVOKABLE void reset()
    {
        calls = 0;
        lastData.clear();
    }

    int calls = 0;
    QVariant lastData;
};

} // namespace qmlfakes
