#pragma once

// The base of the controllers whose property writes run away from the GUI thread
// (`asyncSetProperty`), delayed as a test wants: a write waits until `fakeFinishWrites`, or
// finishes by itself after a number of milliseconds, either for every control (the test answers
// "asyncSetProperty" with the number) or for one control (`fakeDelayFor`, which wins). Finishing a
// write does what the real completion does: the property is written, and once no write of that
// control is pending the control is enabled again and its "AsyncChangeHandler" hides its busy
// indicator, whatever other controls still wait.
#include "support/qml/RecordingFake.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>

namespace qmlfakes {

class FakeAsyncController : public RecordingFake {
    Q_OBJECT
public:
    using RecordingFake::RecordingFake;

    Q_INVOKABLE void asyncSetProperty(const QString& property, const QVariant& value, QQuickItem* item);

    // Writes started and not yet finished, of every control or of one.
    Q_INVOKABLE int fakePendingWrites() const { return int(pending.size()); }
    Q_INVOKABLE int fakePendingWrites(QQuickItem* item) const;
    // Finishes the pending writes, oldest first: every control's, or one control's.
    Q_INVOKABLE void fakeFinishWrites();
    Q_INVOKABLE void fakeFinishWrites(QQuickItem* item);
    // Later writes of that control finish by themselves after `milliseconds` (0: on the next turn
    // of the event loop); a negative number makes them wait for the test again.
    Q_INVOKABLE void fakeDelayFor(QQuickItem* item, int milliseconds);
    // Also forgets the per-control delays.
    Q_INVOKABLE void fakeReset();

private:
    struct Write {
        int id;
        QString property;
        QVariant value;
        QPointer<QQuickItem> item;
        const QQuickItem* key;
    };
    void finish(int id);

    QList<Write> pending;
    QHash<const QQuickItem*, int> delays;
    int nextId = 0;
};

} // namespace qmlfakes
