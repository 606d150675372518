#pragma once

#include "LayerEntry.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqml.h>

// The item that stands for one layer of a scene. While active and named it is in the registry
// under its name; it hands out registration ids to the entries of its layer and turns show and
// close requests into signals. What is visible, in which order and for how long is the business
// of the QML that declares it.
class LayerManager : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString layerName READ layerName WRITE setLayerName NOTIFY layerNameChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(bool registered READ registered NOTIFY registeredChanged)
public:
    explicit LayerManager(QQuickItem* parent = nullptr);
    ~LayerManager() override;

    QString layerName() const { return layerNameValue; }
    void setLayerName(const QString& name);
    bool active() const { return activeValue; }
    void setActive(bool value);
    bool registered() const { return !registeredName.isEmpty(); }

    Q_INVOKABLE LayerEntry* entry(const QString& name) const;
    Q_INVOKABLE void show(const QString& name, int priority = 0);
    Q_INVOKABLE void close(const QString& name);
    Q_INVOKABLE void setEntryState(LayerEntry* entry, LayerEntry::State state);

    // Called by LayerEntry.
    int registerEntry(LayerEntry* entry);
    void unregisterEntry(LayerEntry* entry);

Q_SIGNALS:
    void showRequested(LayerEntry* entry, int priority);
    void closeRequested(LayerEntry* entry);
    void layerNameChanged();
    void activeChanged();
    void registeredChanged();

private:
    // Several property changes in one turn of the event loop lead to one synchronisation.
    void scheduleSync();
    void syncRegistration();

    QString layerNameValue;
    QString registeredName;
    bool activeValue = false;
    bool syncPending = false;
    int lastId = 0;
    QHash<int, QPointer<LayerEntry>> entriesById;
};
