#pragma once

#include "catalogue/qml/AppsFilterModel.h"

#include <QtQml/qqml.h>

// The module "AppsModel": each games list creates its own filtering view of the application's
// apps, as the type `AppsModel` (the class AppsFilterModel); `AppsModel.Enabled` and the other
// sort roles come with it.
struct AppsModelType {
    Q_GADGET
    QML_FOREIGN(AppsFilterModel)
    QML_NAMED_ELEMENT(AppsModel)
};
