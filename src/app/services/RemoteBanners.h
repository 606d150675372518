#pragma once

#include "app/services/SimpleWsClientBase.h"

#include <QString>

namespace services {

// The home page's remote banners of one login. Made by BrevanoApp::startNetworkMap, a child of
// the application object, deleted later by the logout. GUI thread.
class RemoteBanners : public SimpleWsClientBase {
    Q_OBJECT
public:
    using SimpleWsClientBase::SimpleWsClientBase;

    // The resolved banners as JSON text: empty until the first fetch ends, then the new set, or
    // after a failed fetch the stored copy.
    virtual QString bannersJson() const = 0;
};

} // namespace services
