#include "ui/AsyncController.h"

#include "app/log/Log.h"

#include <QMetaProperty>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

AsyncController::AsyncController(QObject* parent)
    : QObject(parent)
{
}

AsyncController::~AsyncController()
{
    stopWrites();
}

void AsyncController::stopWrites()
{
    {
        std::lock_guard lock(queueMutex);
        closing = true;
        queue.clear();
    }
    runner.waitForFinished();
}

void AsyncController::asyncSetProperty(const QString& property, const QVariant& value, QQuickItem* item)
{
    if (item) {
        ItemWrites& writes = perItem[item];
        if (writes.count++ == 0)
            writes.watch = connect(item, &QObject::destroyed, this, [this, item] { perItem.remove(item); });
    }
    ++pending;
    std::lock_guard lock(queueMutex);
    queue.push_back({ property.toUtf8(), value, item, item });
    if (running)
        return;
    running = true;
    runner = QtConcurrent::run(QThreadPool::globalInstance(), [this] { runWrites(); });
}

void AsyncController::waitForWrites()
{
    for (;;) {
        {
            std::lock_guard lock(queueMutex);
            if (!running && queue.empty())
                return;
        }
        runner.waitForFinished();
    }
}

void AsyncController::runWrites()
{
    for (;;) {
        Write job;
        {
            std::lock_guard lock(queueMutex);
            if (queue.empty() || closing) {
                running = false;
                return;
            }
            job = std::move(queue.front());
            queue.pop_front();
        }
        write(job);
        // Queued from one thread, the completions arrive in the order of the writes.
        QMetaObject::invokeMethod(
            this, [this, job] { complete(job); }, Qt::QueuedConnection);
    }
}

void AsyncController::write(const Write& job)
{
    const int index = metaObject()->indexOfProperty(job.property.constData());
    if (index < 0) {
        LOG(warning,
            makeFormat("[AsyncController] %1% has no property %2%") % metaObject()->className()
                % job.property.toStdString());
        return;
    }
    const QMetaProperty property = metaObject()->property(index);
    try {
        if (property.write(this, job.value))
            return;
        LOG(error,
            makeFormat("[AsyncController] Cannot set %1% to a value of type %2%") % job.property.toStdString()
                % (job.value.typeName() ? job.value.typeName() : "none"));
    } catch (const std::exception& e) {
        LOG(error, makeFormat("[AsyncController] Setting %1% failed: %2%") % job.property.toStdString() % e.what());
    } catch (...) {
        LOG(error, makeFormat("[AsyncController] Setting %1% failed") % job.property.toStdString());
    }
    announceActualValue(job.property);
}

void AsyncController::announceActualValue(const QByteArray& name)
{
    const QMetaProperty property = metaObject()->property(metaObject()->indexOfProperty(name.constData()));
    const QMetaMethod notify = property.notifySignal();
    if (!notify.isValid())
        return;
    try {
        if (notify.parameterCount() == 0) {
            notify.invoke(this, Qt::DirectConnection);
            return;
        }
        QVariant actual = property.read(this);
        if (!actual.convert(notify.parameterMetaType(0)))
            return;
        notify.invoke(
            this, Qt::DirectConnection, QGenericArgument(notify.parameterTypeName(0).constData(), actual.constData()));
    } catch (const std::exception& e) {
        LOG(error, makeFormat("[AsyncController] Cannot read %1%: %2%") % name.toStdString() % e.what());
    } catch (...) {
        LOG(error, makeFormat("[AsyncController] Cannot read %1%") % name.toStdString());
    }
}

void AsyncController::complete(const Write& job)
{
    --pending;
    if (!job.item)
        return;
    const auto it = perItem.find(job.key);
    if (it == perItem.end() || --it->count > 0)
        return;
    disconnect(it->watch);
    perItem.erase(it);
    restore(job.item);
}

void AsyncController::restore(QQuickItem* item)
{
    item->setEnabled(true);
    const auto handlers = item->findChildren<QQuickItem*>(QStringLiteral("AsyncChangeHandler"));
    if (handlers.isEmpty())
        return;
    if (auto* indicator = handlers.first()->property("loadIndicator").value<QObject*>())
        indicator->setProperty("visible", false);
}
