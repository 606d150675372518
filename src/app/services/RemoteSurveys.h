#pragma once

#include "app/services/SimpleWsClientBase.h"

#include <QString>

namespace services {

// The remote surveys of one login. Made by BrevanoApp::startNetworkMap, a child of the
// application object, deleted later by the logout. GUI thread.
class RemoteSurveys : public SimpleWsClientBase {
    Q_OBJECT
public:
    using SimpleWsClientBase::SimpleWsClientBase;
    // The text of the last survey response stored; empty before.
    virtual QString responseText() const { return {}; }
};

} // namespace services
