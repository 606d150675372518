#pragma once

// The test's module "AppsModel": the shell's games lists get the real filtering view over the
// fake games.
#include "ShellFakes.h"

#include <QtQml/qqml.h>

struct ShellAppsModelType {
    Q_GADGET
    QML_FOREIGN(ShellAppsModel)
    QML_NAMED_ELEMENT(AppsModel)
};
