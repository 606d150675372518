#pragma once

// The test's module "CommunityServersModel": the community servers page gets the real filtering
// view over servers the test writes.
#include "ShellCommunityServers.h"

#include <QtQml/qqml.h>

struct ShellCommunityServersModelType {
    Q_GADGET
    QML_FOREIGN(ShellCommunityServersModel)
    QML_NAMED_ELEMENT(CommunityServersModel)
};
