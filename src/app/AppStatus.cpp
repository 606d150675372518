#include "app/AppStatus.h"

const char* appStatusName(int status)
{
    switch (status) {
    case Initialized: return "initialized";
    case Started: return "started";
    case Login: return "login";
    case LoadingApps: return "loading_apps";
    case DiscoverNetworkInterfaces: return "discover_network_interfaces";
    case NetworkMapStage: return "network_map";
    case WaitingRemoteConfig: return "waiting_remote_config";
    case Running: return "running";
    case DoLogout: return "do_logout";
    case Logout: return "logout";
    default: return "unknown";
    }
}
