#pragma once

#include "app/qml/BuildInfo.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

class QQmlEngine;

// Declares the process-wide BuildInfo as the singleton of the module "BuildInfo"; the program
// owns it.
struct BuildInfoType {
    Q_GADGET
    QML_FOREIGN(BuildInfo)
    QML_NAMED_ELEMENT(BuildInfo)
    QML_SINGLETON
public:
    static BuildInfo* create(QQmlEngine*, QJSEngine*)
    {
        auto* info = BuildInfo::instance();
        QJSEngine::setObjectOwnership(info, QJSEngine::CppOwnership);
        return info;
    }
};
