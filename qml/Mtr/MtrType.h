#pragma once

#include "diagnostics/tools/Mtr.h"

#include <QtQml/qqml.h>

// The module "Mtr": the trace's hop states (`Mtr.NoReply`, ...); a trace belongs to the scanner
// controller, so QML cannot create one.
struct MtrType {
    Q_GADGET
    QML_FOREIGN(Mtr)
    QML_NAMED_ELEMENT(Mtr)
    QML_UNCREATABLE("This component cannot be created by QML")
};
