#pragma once

#include "app/qml/BlurInterface.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

class QQmlEngine;

// Declares the process-wide BlurInterface as the singleton of the module "BlurInterface": QML
// and native code talk to one object, which the program owns.
struct BlurInterfaceType {
    Q_GADGET
    QML_FOREIGN(BlurInterface)
    QML_NAMED_ELEMENT(BlurInterface)
    QML_SINGLETON
public:
    static BlurInterface* create(QQmlEngine*, QJSEngine*)
    {
        auto* blur = BlurInterface::instance();
        QJSEngine::setObjectOwnership(blur, QJSEngine::CppOwnership);
        return blur;
    }
};
