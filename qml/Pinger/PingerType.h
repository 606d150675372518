#pragma once

#include "diagnostics/pingers/Pinger.h"

#include <QtQml/qqml.h>

// The module "Pinger": the diagnostic tools name the probe protocols (`Pinger.Icmp`, `Pinger.Tcp`);
// the pingers themselves belong to the scanner controller, so QML cannot create one.
struct PingerType {
    Q_GADGET
    QML_FOREIGN(Pinger)
    QML_NAMED_ELEMENT(Pinger)
    QML_UNCREATABLE("This component cannot be created by QML")
};
