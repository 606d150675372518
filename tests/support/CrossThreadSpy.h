#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>

namespace testsupport {

// Counts a signal emitted on any thread, read on any other. QSignalSpy appends to its list
// without a lock, so its count read while another thread emits is a data race.
class CrossThreadSpy {
public:
    template <typename Sender, typename Signal>
    CrossThreadSpy(Sender* sender, Signal signal)
        : connection(QObject::connect(
            sender, signal, sender, [this] { emitted.fetch_add(1); }, Qt::DirectConnection))
    {
    }
    ~CrossThreadSpy() { QObject::disconnect(connection); }
    CrossThreadSpy(const CrossThreadSpy&) = delete;
    CrossThreadSpy& operator=(const CrossThreadSpy&) = delete;

    int count() const { return emitted.load(); }

private:
    std::atomic<int> emitted { 0 };
    QMetaObject::Connection connection;
};

} // namespace testsupport
