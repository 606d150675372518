#pragma once

#include <QObject>
#include <QtGlobal>

namespace app_status {
Q_NAMESPACE

// The application status as it moves from start through login, network-map start and running
// to logout. A new application object starts at Started; Initialized is never set.
enum class AppStatus : int {
    Initialized = 0,
    Started = 1,
    Login = 2,
    LoadingApps = 3,
    DiscoverNetworkInterfaces = 4,
    NetworkMap = 5,
    WaitingRemoteConfig = 6,
    Running = 7,
    DoLogout = 8,
    Logout = 9,
};
Q_ENUM_NS(AppStatus)

} // namespace app_status

using app_status::AppStatus;

// "initialized", "started", ... "logout"; "unknown" for any other value (the status travels as an
// int in statusChanged).
const char* appStatusName(int status);
inline const char* appStatusName(AppStatus status)
{
    return appStatusName(static_cast<int>(status));
}

#include "app/storage/DivertDriver.h"

using ProcessID = quint32;
