#include "LayerRegistry.h"

#include "LayerManager.h"

#include <QDebug>
#include <QJSEngine>

LayerRegistry* LayerRegistry::instance()
{
    static LayerRegistry* registry = new LayerRegistry;
    return registry;
}

LayerRegistry* LayerRegistry::create(QQmlEngine*, QJSEngine*)
{
    LayerRegistry* registry = instance();
    QJSEngine::setObjectOwnership(registry, QJSEngine::CppOwnership);
    return registry;
}

LayerManager* LayerRegistry::manager(const QString& layerName) const
{
    const auto row = managersByName.constFind(layerName);
    return row == managersByName.constEnd() ? nullptr : row->data();
}

bool LayerRegistry::registerManager(LayerManager* manager)
{
    const QString name = manager->layerName();
    if (managersByName.contains(name)) {
        qWarning() << "LayerRegistry: duplicate layer name" << name << "- ignoring";
        return false;
    }
    managersByName.insert(name, manager);
    Q_EMIT managerRegistered(name);
    return true;
}

bool LayerRegistry::unregisterManager(LayerManager* manager)
{
    return managersByName.remove(manager->layerName()) > 0;
}
