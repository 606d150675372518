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

    // The last banner configuration; empty when none.
    virtual QString bannerText() const = 0;
};

} // namespace services
