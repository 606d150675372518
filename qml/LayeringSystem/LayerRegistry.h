#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqml.h>

class LayerManager;
class QJSEngine;
class QQmlEngine;

// The process-wide table from a layer name to the manager that serves it. Managers and entries
// never hold each other directly: every lookup goes through here.
class LayerRegistry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static LayerRegistry* instance();
    static LayerRegistry* create(QQmlEngine*, QJSEngine*);

    // The live manager registered under the name, or null.
    Q_INVOKABLE LayerManager* manager(const QString& layerName) const;

    // Called by LayerManager only. A taken name (even by a destroyed manager) is refused.
    bool registerManager(LayerManager* manager);
    bool unregisterManager(LayerManager* manager);

Q_SIGNALS:
    // A manager now serves the layer: entries that found none before register with it.
    void managerRegistered(const QString& layerName);

private:
    LayerRegistry() = default;

    QHash<QString, QPointer<LayerManager>> managersByName;
};
