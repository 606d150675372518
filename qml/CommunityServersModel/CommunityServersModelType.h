#pragma once

#include "routes/community/CommunityServersFilterModel.h"

#include <QtQml/qqml.h>

// The module "CommunityServersModel": the community servers page creates its own filtering view
// of the application's community servers, as the type `CommunityServersModel` (the class
// CommunityServersFilterModel); `CommunityServersModel.CreatedAt` and the other roles come with it.
struct CommunityServersModelType {
    Q_GADGET
    QML_FOREIGN(CommunityServersFilterModel)
    QML_NAMED_ELEMENT(CommunityServersModel)
};
