#pragma once

#include "shaper/TrafficShaperModel.h"

#include <QtQml/qqml.h>

// The module "TrafficShaperModel": the traffic-shaper page imports it for the process list's
// enumerations (`ModelRoles`, `ShapingPolicyQml`, `ViewMode`); the list itself is the
// controller's, so QML cannot create one.
struct TrafficShaperModelType {
    Q_GADGET
    QML_FOREIGN(TrafficShaperModel)
    QML_NAMED_ELEMENT(TrafficShaperModel)
    QML_UNCREATABLE("This component cannot be created by QML")
};
