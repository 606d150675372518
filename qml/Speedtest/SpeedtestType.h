#pragma once

#include "diagnostics/speedtest/Speedtest.h"

#include <QtQml/qqml.h>

// The module "Speedtest": screens import it for the speed test's states (`Speedtest.State`); the
// tests themselves belong to the scanner controller, so QML cannot create one.
struct SpeedtestType {
    Q_GADGET
    QML_FOREIGN(Speedtest)
    QML_NAMED_ELEMENT(Speedtest)
    QML_UNCREATABLE("This component cannot be created by QML")
};
