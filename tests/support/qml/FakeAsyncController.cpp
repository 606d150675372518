#include "support/qml/FakeAsyncController.h"

#include <QTimer>

#include <algorithm>

namespace qmlfakes {

void FakeAsyncController::asyncSetProperty(const QString& property, const QVariant& value, QQuickItem* item)
{
    QVariant delay = record(QStringLiteral("asyncSetProperty"), { property, value, QVariant::fromValue(item) });
    if (const auto it = delays.constFind(item); item && it != delays.cend())
        delay = *it;
    const int id = nextId++;
    pending.append({ id, property, value, item, item });
    if (delay.isValid())
        QTimer::singleShot(delay.toInt(), this, [this, id] { finish(id); });
}

int FakeAsyncController::fakePendingWrites(QQuickItem* item) const
{
    return int(
        std::count_if(pending.cbegin(), pending.cend(), [item](const Write& write) { return write.key == item; }));
}

void FakeAsyncController::fakeFinishWrites()
{
    while (!pending.isEmpty())
        finish(pending.first().id);
}

void FakeAsyncController::fakeFinishWrites(QQuickItem* item)
{
    for (;;) {
        const auto it
            = std::find_if(pending.cbegin(), pending.cend(), [item](const Write& write) { return write.key == item; });
        if (it == pending.cend())
            return;
        finish(it->id);
    }
}

void FakeAsyncController::fakeDelayFor(QQuickItem* item, int milliseconds)
{
    if (milliseconds < 0)
        delays.remove(item);
    else
        delays.insert(item, milliseconds);
}

void FakeAsyncController::fakeReset()
{
    delays.clear();
    pending.clear();
    RecordingFake::fakeReset();
}

void FakeAsyncController::finish(int id)
{
    const auto it = std::find_if(pending.begin(), pending.end(), [id](const Write& write) { return write.id == id; });
    if (it == pending.end())
        return;
    const Write write = *it;
    pending.erase(it);
    setProperty(write.property.toUtf8().constData(), write.value);
    if (!write.item || fakePendingWrites(write.item) > 0)
        return;
    write.item->setEnabled(true);
    const auto handlers = write.item->findChildren<QQuickItem*>(QStringLiteral("AsyncChangeHandler"));
    if (handlers.isEmpty())
        return;
    if (auto* indicator = handlers.first()->property("loadIndicator").value<QObject*>())
        indicator->setProperty("visible", false);
}

} // namespace qmlfakes
