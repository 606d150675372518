#pragma once

// The services of other subsystems, by name only, for headers that hold or pass them.
namespace services {
class AppsModel;
class AppUpdater;
struct AppUpdaterResponse;
class CommunityServersModel;
class ConnectionReport;
class Diagnostics;
class DnsOverride;
class EventService;
class FastKeys;
class GameOverlay;
class GamePageNetworkInterfacesModel;
class IconCache;
class LastSessionData;
class MetricEdge;
class NetworkInterfacesModel;
class NetworkMapController;
class PacketDrivers;
class PingMonitor;
class ProxyService;
class RecentApps;
class RemoteBanners;
class RemoteConfig;
class RemoteSurveys;
class ServiceFactory;
class SystemTweaks;
class TrackEvents;
class ShaperService;
class TunnelKick;
class UserMessagesReceiver;
class ZombieConnCloser;
} // namespace services
