#pragma once

#include <QFuture>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <deque>
#include <mutex>

// The base of the QML-facing controllers whose property writes may take long (the logon task,
// driver changes, the settings store): a control calls `asyncSetProperty` instead of assigning
// the property, and the write runs on Qt's global thread pool, so that the GUI thread never
// waits.
//
// Threading contract:
// - `asyncSetProperty` and every completion run on the GUI thread (the controller's thread).
// - The writes of one controller run on the pool one at a time, in the order they were started;
//   so the property's WRITE function, the store write and the NOTIFY signal it emits run on a
//   pool thread, never two of one controller at once, and the newest value always wins. The
//   NOTIFY signals reach QML queued, in the order of the writes. A setter that must touch GUI
//   objects hands that work to the GUI thread itself.
// - Completions arrive on the GUI thread in start order.
//
// Completion of a write: the pending count of its control drops; a control with no write left
// is enabled again and the "loadIndicator" of its "AsyncChangeHandler" descendant hidden, whatever
// other controls still wait. A control destroyed meanwhile is left alone.
//
// Failures: a WRITE function that throws, a value the property cannot take, a read-only or
// unknown property: logged, and for a declared property its actual value is announced again
// through its NOTIFY signal (on the pool thread, in order with the other writes), so the screen
// shows what is in force. An unknown name never adds a dynamic property.
//
// Ending: `stopWrites` drops the writes not yet begun and waits for the one running. A subclass
// whose setters use its own members calls it first in its destructor (the base's destructor
// calls it too, but by then the subclass is gone).
class AsyncController : public QObject {
    Q_OBJECT
public:
    explicit AsyncController(QObject* parent = nullptr);
    ~AsyncController() override;

    Q_INVOKABLE void asyncSetProperty(const QString& property, const QVariant& value, QQuickItem* item);

    // Writes started and not yet completed, of every control. GUI thread.
    std::uint16_t pendingOperations() const { return pending; }
    // Writes of this control started and not yet completed. GUI thread.
    int pendingOperations(const QQuickItem* item) const { return perItem.value(item).count; }

    // Waits until every write started so far has run on the pool (not for their completions,
    // which the GUI thread's event loop delivers). For tests and shutdown.
    void waitForWrites();

protected:
    void stopWrites();

private:
    struct Write {
        QByteArray property;
        QVariant value;
        QPointer<QQuickItem> item;
        const QQuickItem* key = nullptr;
    };

    void runWrites();
    // Pool thread: the write itself.
    void write(const Write& job);
    void announceActualValue(const QByteArray& property);
    void complete(const Write& job);
    void restore(QQuickItem* item);

    struct ItemWrites {
        int count = 0;
        // Forgets the control when it goes, so a new one at its address starts afresh.
        QMetaObject::Connection watch;
    };

    // GUI thread only.
    std::uint16_t pending = 0;
    QHash<const QQuickItem*, ItemWrites> perItem;

    // Between the GUI thread and the runner.
    std::mutex queueMutex;
    std::deque<Write> queue;
    bool running = false;
    bool closing = false;
    QFuture<void> runner;
};
