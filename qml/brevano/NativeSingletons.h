#pragma once

// The native singletons of the application module "brevano", declared here so that the module's
// type information lists them; the classes stay in their areas. Each wrapper hands the engine
// the instance its class makes (C++ keeps ownership) or, where the comment says so, a new one
// per engine.
#include "account/LoginController.h"
#include "account/OnBoardingController.h"
#include "account/ProfileController.h"
#include "analytics/TrackManager.h"
#include "app/adapters/AppTweakControllers.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/services/GamePageNetworkInterfacesModel.h"
#include "app/services/LastSessionData.h"
#include "app/services/NetworkMapController.h"
#include "catalogue/CatalogueQmlContext.h"
#include "catalogue/ProcessPicker.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/qml/AppIconsController.h"
#include "catalogue/qml/GameRequestController.h"
#include "catalogue/qml/RecentAppsController.h"
#include "catalogue/qml/ShellStatus.h"
#include "diagnostics/gamesping/GamesPingController.h"
#include "diagnostics/realtime/DiagnosticsController.h"
#include "diagnostics/scanner/ScannerController.h"
#include "monitoring/views/ConnectionsModel.h"
#include "routes/gamepage/FsSelectionController.h"
#include "routes/gamepage/GamePageController.h"
#include "shaper/TrafficShaperController.h"
#include "sysmon/SysMonController.h"
#include "tweaks/FpsBoostController.h"
#include "tweaks/dns/DnsOptimizer.h"
#include "tweaks/ram/RamOptimizer.h"
#include "ui/BVWebView.h"
#include "ui/GradientBrushHelper.h"
#include "ui/SeriesPoints.h"
#include "ui/qml/GeneralSettingsController.h"
#include "ui/qml/MultiInternetController.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

// The types of two controllers' properties, the last game session (AppController.lastSessionData)
// and the game page's interfaces (MultiInternetController.gamePageNetworkInterfacesModel):
// declared so that the tooling knows what those properties hold; QML makes neither.
struct LastSessionDataType {
    Q_GADGET
    QML_FOREIGN(services::LastSessionData)
    QML_ANONYMOUS
};

struct GamePageNetworkInterfacesModelType {
    Q_GADGET
    QML_FOREIGN(services::GamePageNetworkInterfacesModel)
    QML_ANONYMOUS
};

// The one channel of the program's dialogs, notifications, toasts and snackbars to QML; the
// process's instance, kept by C++.
struct ErrorInterfaceType {
    Q_GADGET
    QML_FOREIGN(ErrorInterface)
    QML_NAMED_ELEMENT(ErrorInterface)
    QML_SINGLETON
public:
    static ErrorInterface* create(QQmlEngine*, QJSEngine*)
    {
        auto* instance = ErrorInterface::instance();
        QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
        return instance;
    }
};

// The network map of the sign-in and its route pings: the application's controller, kept by C++
// (null in a program built without one).
struct NetworkMapControllerType {
    Q_GADGET
    QML_FOREIGN(services::NetworkMapController)
    QML_NAMED_ELEMENT(NetworkMapController)
    QML_SINGLETON
public:
    static services::NetworkMapController* create(QQmlEngine*, QJSEngine*)
    {
        auto* controller = CatalogueQmlContext::current().networkMapController();
        if (controller)
            QJSEngine::setObjectOwnership(controller, QJSEngine::CppOwnership);
        return controller;
    }
};

// The live connections, one row per game: the model the start-up makes before the engine, kept
// by C++.
struct ConnectionsModelType {
    Q_GADGET
    QML_FOREIGN(ConnectionsModel)
    QML_NAMED_ELEMENT(ConnectionsModel)
    QML_SINGLETON
public:
    static ConnectionsModel* create(QQmlEngine*, QJSEngine*)
    {
        auto* model = ConnectionsModel::current();
        if (model)
            QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
        return model;
    }
};

struct LoginControllerType {
    Q_GADGET
    QML_FOREIGN(LoginController)
    QML_NAMED_ELEMENT(LoginController)
    QML_SINGLETON
public:
    static LoginController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return LoginController::create(engine, scriptEngine);
    }
};

struct AppControllerType {
    Q_GADGET
    QML_FOREIGN(AppController)
    QML_NAMED_ELEMENT(AppController)
    QML_SINGLETON
public:
    static AppController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return AppController::create(engine, scriptEngine);
    }
};

// Made by the engine through its default constructor and owned by it.
struct ShellStatusType {
    Q_GADGET
    QML_FOREIGN(ShellStatus)
    QML_NAMED_ELEMENT(ShellStatus)
    QML_SINGLETON
};

// The add-app drawer's picker of running programs; made by the engine and owned by it.
struct ProcessPickerType {
    Q_GADGET
    QML_FOREIGN(ProcessPicker)
    QML_NAMED_ELEMENT(ProcessPicker)
    QML_SINGLETON
};

// The games library's request form; made by the engine and owned by it.
struct GameRequestControllerType {
    Q_GADGET
    QML_FOREIGN(GameRequestController)
    QML_NAMED_ELEMENT(GameRequestController)
    QML_SINGLETON
};

// Made by the engine through its default constructor and owned by it.
struct OnBoardingControllerType {
    Q_GADGET
    QML_FOREIGN(OnBoardingController)
    QML_NAMED_ELEMENT(OnBoardingController)
    QML_SINGLETON
};

// Made by the engine through its default constructor and owned by it.
struct RecentAppsControllerType {
    Q_GADGET
    QML_FOREIGN(RecentAppsController)
    QML_NAMED_ELEMENT(RecentAppsController)
    QML_SINGLETON
};

// Made by the engine through its default constructor and owned by it.
struct ProfileControllerType {
    Q_GADGET
    QML_FOREIGN(ProfileController)
    QML_NAMED_ELEMENT(ProfileController)
    QML_SINGLETON
};

// The app icon component's loader; made by the engine through its default constructor and owned
// by it.
struct AppIconsControllerType {
    Q_GADGET
    QML_FOREIGN(AppIconsController)
    QML_NAMED_ELEMENT(AppIconsController)
    QML_SINGLETON
};

// The game page's controller; made by the engine through its default constructor (over the
// installed GamePageContext) and owned by it.
struct GamePageControllerType {
    Q_GADGET
    QML_FOREIGN(GamePageController)
    QML_NAMED_ELEMENT(GamePageController)
    QML_SINGLETON
};

// Reached only through GamePageController.fsSelectionController.
struct FsSelectionControllerType {
    Q_GADGET
    QML_FOREIGN(FsSelectionController)
    QML_ANONYMOUS
};

// The analytics door; made by the engine through its default constructor and owned by it.
struct TrackManagerType {
    Q_GADGET
    QML_FOREIGN(TrackManager)
    QML_NAMED_ELEMENT(TrackManager)
    QML_SINGLETON
};

// The analytics events by key (TrackReasons.SIDEBAR_HOME_CLICKED).
struct TrackReasonsType {
    Q_GADGET
    QML_FOREIGN(TrackReasons)
    QML_NAMED_ELEMENT(TrackReasons)
    QML_UNCREATABLE("TrackReasons is not creatable")
};

// The general settings screen's object, over the application; owned by the engine.
struct GeneralSettingsControllerType {
    Q_GADGET
    QML_FOREIGN(GeneralSettingsController)
    QML_NAMED_ELEMENT(GeneralSettingsController)
    QML_SINGLETON
public:
    static GeneralSettingsController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return GeneralSettingsController::create(engine, scriptEngine);
    }
};

// Multi-internet for the screens, over the application and its interface model; owned by the
// engine.
struct MultiInternetControllerType {
    Q_GADGET
    QML_FOREIGN(MultiInternetController)
    QML_NAMED_ELEMENT(MultiInternetController)
    QML_SINGLETON
public:
    static MultiInternetController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return MultiInternetController::create(engine, scriptEngine);
    }
};

// The PC boost page's system tweaks: the instance the application made with its services (C++
// keeps it).
struct FpsBoostControllerType {
    Q_GADGET
    QML_FOREIGN(FpsBoostController)
    QML_NAMED_ELEMENT(FpsBoostController)
    QML_SINGLETON
public:
    static FpsBoostController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return FpsBoostController::create(engine, scriptEngine);
    }
};

// The web view item, created by QML; its load states are reached as BVWebView.<value>.
struct BVWebViewType {
    Q_GADGET
    QML_FOREIGN(BVWebView)
    QML_NAMED_ELEMENT(BVWebView)
};

// The process list as the traffic-shaper page shows it, reached only through
// TrafficShaperController.model, and the Qt proxy models it is built on, so that the tooling knows
// their members.
struct TrafficShaperFilterModelType {
    Q_GADGET
    QML_FOREIGN(TrafficShaperFilterModel)
    QML_ANONYMOUS
};
struct SortFilterProxyModelType {
    Q_GADGET
    QML_FOREIGN(QSortFilterProxyModel)
    QML_ANONYMOUS
};
struct AbstractProxyModelType {
    Q_GADGET
    QML_FOREIGN(QAbstractProxyModel)
    QML_ANONYMOUS
};

// The traffic shaper's controller; made by the engine through its default constructor and owned
// by it.
struct TrafficShaperControllerType {
    Q_GADGET
    QML_FOREIGN(TrafficShaperController)
    QML_NAMED_ELEMENT(TrafficShaperController)
    QML_SINGLETON
};

// The RAM cleaner: the application's instance (made with its services; C++ keeps it).
struct RamOptimizerType {
    Q_GADGET
    QML_FOREIGN(RamOptimizer)
    QML_NAMED_ELEMENT(RamOptimizer)
    QML_SINGLETON
public:
    static RamOptimizer* create(QQmlEngine*, QJSEngine* scriptEngine) { return ramOptimizerForQml(scriptEngine); }
};

// The DNS optimizer, made at its first use and owned by the engine. Its screens name the server
// records' statuses through it (DnsOptimizer.Status.Good).
struct DnsOptimizerType {
    Q_GADGET
    QML_FOREIGN(DnsOptimizer)
    QML_NAMED_ELEMENT(DnsOptimizer)
    QML_SINGLETON
    QML_EXTENDED_NAMESPACE(DnsServer)
public:
    static DnsOptimizer* create(QQmlEngine*, QJSEngine* scriptEngine) { return dnsOptimizerForQml(scriptEngine); }
};

// The DNS optimizer's server records, reached through its `servers` and `currentServer`; their
// statuses as DnsServer.Good and so on.
struct DnsServerType {
    Q_GADGET
    QML_FOREIGN(DnsServer)
    QML_NAMED_ELEMENT(DnsServer)
    QML_UNCREATABLE("DnsServer records are made by the DNS optimizer")
};

// The network analyzer's real-time monitoring, over the application's interface model and
// settings store; made on first use with the engine as its parent. The probe protocols as
// DiagnosticsController.Protocol.Icmp and so on: the engine finds them through the controller's
// meta-object (which links Pinger's), the extension tells the QML tooling (qmllint) as well.
struct DiagnosticsControllerType {
    Q_GADGET
    QML_FOREIGN(DiagnosticsController)
    QML_NAMED_ELEMENT(DiagnosticsController)
    QML_SINGLETON
    QML_EXTENDED_NAMESPACE(Pinger)
public:
    static DiagnosticsController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return DiagnosticsController::create(engine, scriptEngine);
    }
};

// The real-time monitoring's interfaces and their monitored servers, reached through the
// controller's `interfaces` and `selectedInterface`: declared so that the QML tooling knows them.
struct DiagnosticInterfaceType {
    Q_GADGET
    QML_FOREIGN(DiagnosticInterface)
    QML_ANONYMOUS
};

struct DiagnosticServerType {
    Q_GADGET
    QML_FOREIGN(DiagnosticServer)
    QML_ANONYMOUS
};

// "Ping for games", over the application's apps, locations, interfaces and store; made on first
// use with the engine as its parent.
struct GamesPingControllerType {
    Q_GADGET
    QML_FOREIGN(GamesPingController)
    QML_NAMED_ELEMENT(GamesPingController)
    QML_SINGLETON
public:
    static GamesPingController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return GamesPingController::create(engine, scriptEngine);
    }
};

// The network analyzer's on-demand tests; made by the engine (its parent) over the installed
// DiagnosticToolsContext.
struct ScannerControllerType {
    Q_GADGET
    QML_FOREIGN(ScannerController)
    QML_NAMED_ELEMENT(ScannerController)
    QML_SINGLETON
public:
    static ScannerController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return ScannerController::create(engine, scriptEngine);
    }
};

// The system monitor the application made; C++ keeps it.
struct SysMonControllerType {
    Q_GADGET
    QML_FOREIGN(SysMonController)
    QML_NAMED_ELEMENT(SysMonController)
    QML_SINGLETON
public:
    static SysMonController* create(QQmlEngine* engine, QJSEngine* scriptEngine)
    {
        return SysMonController::create(engine, scriptEngine);
    }
};

// The chart markers' brush maker, one per screen that draws them.
struct GradientBrushHelperType {
    Q_GADGET
    QML_FOREIGN(GradientBrushHelper)
    QML_NAMED_ELEMENT(GradientBrushHelper)
};

// Sets a chart line's points in one step; made by the engine and owned by it.
struct SeriesPointsType {
    Q_GADGET
    QML_FOREIGN(SeriesPoints)
    QML_NAMED_ELEMENT(SeriesPoints)
    QML_SINGLETON
};
