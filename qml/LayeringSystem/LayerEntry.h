#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqml.h>

class LayerManager;

// One thing that can appear on a named layer. It registers once with its layer's manager and
// passes show and close requests to whichever manager serves its layer; the layer's QML sets its
// state and emits `shown` and `closed` on it.
class LayerEntry : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "__children")
    Q_PROPERTY(QQmlListProperty<QObject> __children READ children)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString layer READ layer WRITE setLayer NOTIFY layerChanged)
    Q_PROPERTY(QString styleSource READ styleSource WRITE setStyleSource NOTIFY styleSourceChanged)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool registered READ registered NOTIFY registeredChanged)
    Q_PROPERTY(int registeredId READ registeredId NOTIFY registeredChanged)
    // Unique among all entries of the process and never 0: what a layer keys its items by, since
    // every entry that is not registered shares the registration id 0.
    Q_PROPERTY(int instanceKey READ instanceKey CONSTANT)
public:
    enum State { Idle = 0, Queued, AboutToBeShown, Visible, AboutToBeClosed, Closed, Discarded };
    Q_ENUM(State)
    enum Constants { InvalidId = 0 };
    Q_ENUM(Constants)

    explicit LayerEntry(QObject* parent = nullptr);
    ~LayerEntry() override;

    QQmlListProperty<QObject> children();
    QString name() const { return nameValue; }
    void setName(const QString& value);
    QString layer() const { return layerValue; }
    void setLayer(const QString& value);
    QString styleSource() const { return styleSourceValue; }
    void setStyleSource(const QString& value);
    State state() const { return stateValue; }
    void setState(State value);
    bool registered() const { return registeredIdValue != InvalidId; }
    int registeredId() const { return registeredIdValue; }
    int instanceKey() const { return key; }

    Q_INVOKABLE void show(int priority = 0);
    Q_INVOKABLE void close();

Q_SIGNALS:
    void shown();
    void closed(const QVariantMap& response);
    void nameChanged();
    void layerChanged();
    void styleSourceChanged();
    void stateChanged();
    void registeredChanged();

private:
    void scheduleRegistration();
    void tryRegister();

    QString nameValue;
    QString layerValue;
    QString styleSourceValue;
    State stateValue = Idle;
    int registeredIdValue = InvalidId;
    bool registrationPending = false;
    QList<QObject*> childObjects;
    const int key;
    // The manager that gave the id, so the entry leaves that one even if another serves the layer now.
    QPointer<LayerManager> registeredWith;
    // While no manager serves the layer: waits for one to appear.
    QMetaObject::Connection waitForManager;
};
