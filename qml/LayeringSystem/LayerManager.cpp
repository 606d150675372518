#include "LayerManager.h"

#include "LayerRegistry.h"

#include <QDebug>

LayerManager::LayerManager(QQuickItem* parent)
    : QQuickItem(parent)
{
}

LayerManager::~LayerManager()
{
    if (!registeredName.isEmpty())
        LayerRegistry::instance()->unregisterManager(this);
}

void LayerManager::setLayerName(const QString& name)
{
    if (!layerNameValue.isEmpty()) {
        qWarning() << "LayerManager: layerName is write-once;" << layerNameValue << "cannot be changed to" << name;
        return;
    }
    if (name.isEmpty())
        return;
    layerNameValue = name;
    Q_EMIT layerNameChanged();
    scheduleSync();
}

void LayerManager::setActive(bool value)
{
    if (value == activeValue)
        return;
    activeValue = value;
    Q_EMIT activeChanged();
    scheduleSync();
}

LayerEntry* LayerManager::entry(const QString& name) const
{
    for (const QPointer<LayerEntry>& row : entriesById) {
        if (row && row->name() == name)
            return row.data();
    }
    return nullptr;
}

void LayerManager::show(const QString& name, int priority)
{
    if (LayerEntry* found = entry(name))
        Q_EMIT showRequested(found, priority);
    else
        qWarning() << "LayerManager::show: no entry named" << name;
}

void LayerManager::close(const QString& name)
{
    if (LayerEntry* found = entry(name))
        Q_EMIT closeRequested(found);
    else
        qWarning() << "LayerManager::close: no entry named" << name;
}

void LayerManager::setEntryState(LayerEntry* entry, LayerEntry::State state)
{
    if (entry)
        entry->setState(state);
}

int LayerManager::registerEntry(LayerEntry* entry)
{
    if (!entry) {
        qWarning() << "LayerManager::registerEntry: null entry";
        return LayerEntry::InvalidId;
    }
    for (auto row = entriesById.cbegin(); row != entriesById.cend(); ++row) {
        if (row.value() == entry) {
            qWarning() << "LayerManager::registerEntry: entry" << entry->name() << "is already registered with id"
                       << row.key();
            return row.key();
        }
    }
    entriesById.insert(++lastId, entry);
    return lastId;
}

void LayerManager::unregisterEntry(LayerEntry* entry)
{
    if (!entry) {
        qWarning() << "LayerManager::unregisterEntry: null entry";
        return;
    }
    for (auto row = entriesById.begin(); row != entriesById.end(); ++row) {
        if (row.value() == entry) {
            entriesById.erase(row);
            return;
        }
    }
    qWarning() << "LayerManager::unregisterEntry: entry" << entry->name() << "not found";
}

void LayerManager::scheduleSync()
{
    if (syncPending)
        return;
    syncPending = true;
    QMetaObject::invokeMethod(this, &LayerManager::syncRegistration, Qt::QueuedConnection);
}

void LayerManager::syncRegistration()
{
    syncPending = false;
    const bool wanted = activeValue && !layerNameValue.isEmpty();
    if (registeredName.isEmpty() && wanted) {
        if (LayerRegistry::instance()->registerManager(this)) {
            registeredName = layerNameValue;
            Q_EMIT registeredChanged();
        }
    } else if (!registeredName.isEmpty() && !wanted) {
        LayerRegistry::instance()->unregisterManager(this);
        registeredName.clear();
        Q_EMIT registeredChanged();
    }
}
