#include "support/qml/FakeAsyncController.h"

#include <QTimer>

namespace qmlfakes {

void FakeAsyncController::asyncSetProperty(const QString& property, const QVariant& value, QQuickItem* item)
{
    const QVariant delay = record(QStringLiteral("asyncSetProperty"), { property, value, QVariant::fromValue(item) });
    const int id = nextId++;
    pending.append({ id, property, value, item });
    if (delay.isValid())
        QTimer::singleShot(delay.toInt(), this, [this, id] { finish(id); });
}

void FakeAsyncController::fakeFinishWrites()
{
    while (!pending.isEmpty())
        finish(pending.first().id);
}

void FakeAsyncController::finish(int id)
{
    const auto it = std::find_if(pending.begin(), pending.end(), [id](const Write& write) { return write.id == id; });
    if (it == pending.end())
        return;
    const Write write = *it;
    pending.erase(it);
    setProperty(write.property.toUtf8().constData(), write.value);
    if (!pending.isEmpty() || !write.item)
        return;
    write.item->setEnabled(true);
    const auto handlers = write.item->findChildren<QQuickItem*>(QStringLiteral("AsyncChangeHandler"));
    if (handlers.isEmpty())
        return;
    if (auto* indicator = handlers.first()->property("loadIndicator").value<QObject*>())
        indicator->setProperty("visible", false);
}

} // namespace qmlfakes
