#include "app/core/AppStatus.h"

const char* appStatusName(int status)
{
    switch (static_cast<AppStatus>(status)) {
    case AppStatus::Initialized: return "initialized";
    case AppStatus::Started: return "started";
    case AppStatus::Login: return "login";
    case AppStatus::LoadingApps: return "loading_apps";
    case AppStatus::DiscoverNetworkInterfaces: return "discover_network_interfaces";
    case AppStatus::NetworkMap: return "network_map";
    case AppStatus::WaitingRemoteConfig: return "waiting_remote_config";
    case AppStatus::Running: return "running";
    case AppStatus::DoLogout: return "do_logout";
    case AppStatus::Logout: return "logout";
    }
    return "unknown";
}
