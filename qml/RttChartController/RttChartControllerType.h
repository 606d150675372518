#pragma once

#include "monitoring/charts/RttChartController.h"
#include "monitoring/rtt/RTT_SamplesGenerator.h"

#include <QtQml/qqml.h>

// The module "RttChartController": each chart creates its controller and hands it its series
// with the sample series (RTT_SamplesGenerator) that feed them.
struct RttChartControllerType {
    Q_GADGET
    QML_FOREIGN(RttChartController)
    QML_NAMED_ELEMENT(RttChartController)
};

struct RttSamplesGeneratorType {
    Q_GADGET
    QML_FOREIGN(RTT_SamplesGenerator)
    QML_ANONYMOUS
};
