#pragma once

#include "monitoring/views/AppConnectionsModel.h"

#include <QtQml/qqml.h>

// The module "AppConnectionsModel": the connections of one app, over the connections model.
struct AppConnectionsModelType {
    Q_GADGET
    QML_FOREIGN(AppConnectionsModel)
    QML_NAMED_ELEMENT(AppConnectionsModel)
};
