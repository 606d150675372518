#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The priorities a snackbar show request may carry (the snackbar layer gives them no effect).
class LayerSnackbarPriority : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int normal READ normal CONSTANT)
public:
    explicit LayerSnackbarPriority(QObject* parent)
        : QObject(parent)
    {
    }
    int normal() const { return 0; }
};

// The layer names and priorities that entries use.
class Layers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString snackbar READ snackbar CONSTANT)
    Q_PROPERTY(LayerSnackbarPriority* snackbarPriority READ snackbarPriority CONSTANT)
public:
    static Layers* instance();
    static Layers* create(QQmlEngine*, QJSEngine*);

    QString snackbar() const { return QStringLiteral("snackbar"); }
    LayerSnackbarPriority* snackbarPriority() const { return priority; }

private:
    Layers();

    LayerSnackbarPriority* priority;
};
