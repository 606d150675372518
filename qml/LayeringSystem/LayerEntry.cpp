#include "LayerEntry.h"

#include "LayerManager.h"
#include "LayerRegistry.h"

#include <QDebug>

namespace {

int nextLayerEntryKey()
{
    static int last = 0;
    return ++last;
}

} // namespace

LayerEntry::LayerEntry(QObject* parent)
    : QObject(parent)
    , key(nextLayerEntryKey())
{
}

LayerEntry::~LayerEntry()
{
    if (registeredIdValue != InvalidId && registeredWith)
        registeredWith->unregisterEntry(this);
}

QQmlListProperty<QObject> LayerEntry::children()
{
    return QQmlListProperty<QObject>(this, &childObjects);
}

void LayerEntry::setName(const QString& value)
{
    if (!nameValue.isEmpty()) {
        qWarning() << "LayerEntry: name is write-once;" << nameValue << "cannot be changed to" << value;
        return;
    }
    if (value.isEmpty())
        return;
    nameValue = value;
    Q_EMIT nameChanged();
    scheduleRegistration();
}

void LayerEntry::setLayer(const QString& value)
{
    if (!layerValue.isEmpty()) {
        qWarning() << "LayerEntry: layer is write-once;" << layerValue << "cannot be changed to" << value;
        return;
    }
    if (value.isEmpty())
        return;
    layerValue = value;
    Q_EMIT layerChanged();
    scheduleRegistration();
}

void LayerEntry::setStyleSource(const QString& value)
{
    if (value.isEmpty() || value == styleSourceValue)
        return;
    styleSourceValue = value;
    Q_EMIT styleSourceChanged();
}

void LayerEntry::setState(State value)
{
    if (value == stateValue)
        return;
    stateValue = value;
    Q_EMIT stateChanged();
}

void LayerEntry::show(int priority)
{
    if (LayerManager* manager = LayerRegistry::instance()->manager(layerValue))
        Q_EMIT manager->showRequested(this, priority);
    else
        qWarning() << "LayerEntry::show: no active manager for layer" << layerValue;
}

void LayerEntry::close()
{
    if (LayerManager* manager = LayerRegistry::instance()->manager(layerValue))
        Q_EMIT manager->closeRequested(this);
    else
        qWarning() << "LayerEntry::close: no active manager for layer" << layerValue;
}

void LayerEntry::scheduleRegistration()
{
    if (registrationPending)
        return;
    registrationPending = true;
    QMetaObject::invokeMethod(this, &LayerEntry::tryRegister, Qt::QueuedConnection);
}

void LayerEntry::tryRegister()
{
    registrationPending = false;
    if (nameValue.isEmpty() || layerValue.isEmpty() || registeredIdValue != InvalidId)
        return;
    LayerManager* manager = LayerRegistry::instance()->manager(layerValue);
    if (!manager) {
        // Declared before its layer became active: register as soon as a manager serves it.
        if (!waitForManager) {
            waitForManager = connect(
                LayerRegistry::instance(), &LayerRegistry::managerRegistered, this, [this](const QString& layerName) {
                    if (layerName == layerValue)
                        tryRegister();
                });
        }
        return;
    }
    disconnect(waitForManager);
    registeredIdValue = manager->registerEntry(this);
    registeredWith = manager;
    Q_EMIT registeredChanged();
}
