#pragma once

#include <QtGlobal>

// The application status as it moves from start through login, network-map start and running
// to logout. A new application object starts at Started; Initialized is never set.
enum AppStatus : int {
    Initialized = 0,
    Started = 1,
    Login = 2,
    LoadingApps = 3,
    DiscoverNetworkInterfaces = 4,
    NetworkMapStage = 5, // "network_map"; the plain name belongs to the class NetworkMap
    WaitingRemoteConfig = 6,
    Running = 7,
    DoLogout = 8,
    Logout = 9,
};

// "initialized", "started", ... "logout"; "unknown" for any other value.
const char* appStatusName(int status);

#include "app/storage/DivertDriver.h"

using ProcessID = quint32;
