#pragma once

#include "monitoring/views/ConnectionDetails.h"
#include "monitoring/views/RoutesDetailsModel.h"

#include <QtQml/qqml.h>

// The module "ConnectionDetailsModel": the details view of one connection creates its own
// `ConnectionDetailsModel` (the class ConnectionDetails) and reads its routes table from it.
struct ConnectionDetailsModelType {
    Q_GADGET
    QML_FOREIGN(ConnectionDetails)
    QML_NAMED_ELEMENT(ConnectionDetailsModel)
};

struct RoutesDetailsModelType {
    Q_GADGET
    QML_FOREIGN(RoutesDetailsModel)
    QML_ANONYMOUS
};
