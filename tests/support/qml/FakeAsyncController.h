#pragma once

// The base of the controllers whose property writes run away from the GUI thread
// (`asyncSetProperty`), delayed as a test wants: a write waits until `fakeFinishWrites`, or, when
// the test answers "asyncSetProperty" with a number of milliseconds, until that time has passed.
// Finishing a write does what the real completion does: the property is written, and once no
// write is pending the control is enabled again and its "AsyncChangeHandler" hides its busy
// indicator.
#include "support/qml/RecordingFake.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>

namespace qmlfakes {

class FakeAsyncController : public RecordingFake {
    Q_OBJECT
public:
    using RecordingFake::RecordingFake;

    Q_INVOKABLE void asyncSetProperty(const QString& property, const QVariant& value, QQuickItem* item);

    // Writes started and not yet finished.
    Q_INVOKABLE int fakePendingWrites() const { return int(pending.size()); }
    // Finishes the pending writes, oldest first.
    Q_INVOKABLE void fakeFinishWrites();

private:
    struct Write {
        int id;
        QString property;
        QVariant value;
        QPointer<QQuickItem> item;
    };
    void finish(int id);

    QList<Write> pending;
    int nextId = 0;
};

} // namespace qmlfakes
