#pragma once

// The fakes under the real names: the test's own module "brevano" (the shell's QML with these
// singletons) declares them as the program's module declares the real types. Each singleton is
// one process-wide fake that the test resets between cases (`fakeReset`).
#include "support/qml/FakeAppController.h"
#include "support/qml/FakeAppIconsController.h"
#include "support/qml/FakeConnectionsModel.h"
#include "support/qml/FakeDiagnosticsController.h"
#include "support/qml/FakeDnsOptimizer.h"
#include "support/qml/FakeErrorInterface.h"
#include "support/qml/FakeFpsBoostController.h"
#include "support/qml/FakeGamePageController.h"
#include "support/qml/FakeGameRequestController.h"
#include "support/qml/FakeGamesPingController.h"
#include "support/qml/FakeGeneralSettingsController.h"
#include "support/qml/FakeLoginController.h"
#include "support/qml/FakeMultiInternetController.h"
#include "support/qml/FakeNetworkMapController.h"
#include "support/qml/FakeOnBoardingController.h"
#include "support/qml/FakeProcessPicker.h"
#include "support/qml/FakeProfileController.h"
#include "support/qml/FakeRamOptimizer.h"
#include "support/qml/FakeRecentAppsController.h"
#include "support/qml/FakeScannerController.h"
#include "support/qml/FakeShellStatus.h"
#include "support/qml/FakeSysMonController.h"
#include "support/qml/FakeTrackManager.h"
#include "support/qml/FakeTrackReasons.h"
#include "support/qml/FakeTrafficShaperController.h"
#include "ui/BVWebView.h"
#include "ui/GradientBrushHelper.h"
#include "ui/SeriesPoints.h"

#include <QJSEngine>
#include <QtQml/qqml.h>

class QQmlEngine;

namespace shellmodules {

template <typename Fake> Fake* processWide()
{
    static Fake* fake = new Fake;
    QJSEngine::setObjectOwnership(fake, QJSEngine::CppOwnership);
    return fake;
}

} // namespace shellmodules

struct FakeLoginControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeLoginController)
    QML_NAMED_ELEMENT(LoginController)
    QML_SINGLETON
public:
    static qmlfakes::FakeLoginController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeLoginController>();
    }
};

struct FakeAppControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeAppController)
    QML_NAMED_ELEMENT(AppController)
    QML_SINGLETON
public:
    static qmlfakes::FakeAppController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeAppController>();
    }
};

struct FakeShellStatusType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeShellStatus)
    QML_NAMED_ELEMENT(ShellStatus)
    QML_SINGLETON
public:
    static qmlfakes::FakeShellStatus* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeShellStatus>();
    }
};

struct FakeOnBoardingControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeOnBoardingController)
    QML_NAMED_ELEMENT(OnBoardingController)
    QML_SINGLETON
public:
    static qmlfakes::FakeOnBoardingController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeOnBoardingController>();
    }
};

struct FakeProfileControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeProfileController)
    QML_NAMED_ELEMENT(ProfileController)
    QML_SINGLETON
public:
    static qmlfakes::FakeProfileController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeProfileController>();
    }
};

struct FakeRecentAppsControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeRecentAppsController)
    QML_NAMED_ELEMENT(RecentAppsController)
    QML_SINGLETON
public:
    static qmlfakes::FakeRecentAppsController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeRecentAppsController>();
    }
};

struct FakeGameRequestControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeGameRequestController)
    QML_NAMED_ELEMENT(GameRequestController)
    QML_SINGLETON
public:
    static qmlfakes::FakeGameRequestController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeGameRequestController>();
    }
};

struct FakeProcessPickerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeProcessPicker)
    QML_NAMED_ELEMENT(ProcessPicker)
    QML_SINGLETON
public:
    static qmlfakes::FakeProcessPicker* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeProcessPicker>();
    }
};

struct FakeAppIconsControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeAppIconsController)
    QML_NAMED_ELEMENT(AppIconsController)
    QML_SINGLETON
public:
    static qmlfakes::FakeAppIconsController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeAppIconsController>();
    }
};

struct FakeGamePageControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeGamePageController)
    QML_NAMED_ELEMENT(GamePageController)
    QML_SINGLETON
public:
    static qmlfakes::FakeGamePageController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeGamePageController>();
    }
};

struct FakeErrorInterfaceType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeErrorInterface)
    QML_NAMED_ELEMENT(ErrorInterface)
    QML_SINGLETON
public:
    static qmlfakes::FakeErrorInterface* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeErrorInterface>();
    }
};

struct FakeNetworkMapControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeNetworkMapController)
    QML_NAMED_ELEMENT(NetworkMapController)
    QML_SINGLETON
public:
    static qmlfakes::FakeNetworkMapController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeNetworkMapController>();
    }
};

// Emptied by the tests with `clear`.
struct FakeConnectionsModelType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeConnectionsModel)
    QML_NAMED_ELEMENT(ConnectionsModel)
    QML_SINGLETON
public:
    static qmlfakes::FakeConnectionsModel* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeConnectionsModel>();
    }
};

struct FakeTrackManagerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeTrackManager)
    QML_NAMED_ELEMENT(TrackManager)
    QML_SINGLETON
public:
    static qmlfakes::FakeTrackManager* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeTrackManager>();
    }
};

// Like the program's: the keys only, not creatable.
struct FakeTrackReasonsType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeTrackReasons)
    QML_NAMED_ELEMENT(TrackReasons)
    QML_UNCREATABLE("TrackReasons is not creatable")
};

struct FakeRamOptimizerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeRamOptimizer)
    QML_NAMED_ELEMENT(RamOptimizer)
    QML_SINGLETON
public:
    static qmlfakes::FakeRamOptimizer* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeRamOptimizer>();
    }
};

struct FakeGeneralSettingsControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeGeneralSettingsController)
    QML_NAMED_ELEMENT(GeneralSettingsController)
    QML_SINGLETON
public:
    static qmlfakes::FakeGeneralSettingsController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeGeneralSettingsController>();
    }
};

struct FakeDiagnosticsControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeDiagnosticsController)
    QML_NAMED_ELEMENT(DiagnosticsController)
    QML_SINGLETON
    QML_EXTENDED_NAMESPACE(Pinger)
public:
    static qmlfakes::FakeDiagnosticsController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeDiagnosticsController>();
    }
};

struct FakeDnsOptimizerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeDnsOptimizer)
    QML_NAMED_ELEMENT(DnsOptimizer)
    QML_SINGLETON
public:
    static qmlfakes::FakeDnsOptimizer* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeDnsOptimizer>();
    }
};

struct FakeTrafficShaperControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeTrafficShaperController)
    QML_NAMED_ELEMENT(TrafficShaperController)
    QML_SINGLETON
public:
    static qmlfakes::FakeTrafficShaperController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeTrafficShaperController>();
    }
};

struct FakeScannerControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeScannerController)
    QML_NAMED_ELEMENT(ScannerController)
    QML_SINGLETON
public:
    static qmlfakes::FakeScannerController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeScannerController>();
    }
};

struct FakeMultiInternetControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeMultiInternetController)
    QML_NAMED_ELEMENT(MultiInternetController)
    QML_SINGLETON
public:
    static qmlfakes::FakeMultiInternetController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeMultiInternetController>();
    }
};

struct FakeFpsBoostControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeFpsBoostController)
    QML_NAMED_ELEMENT(FpsBoostController)
    QML_SINGLETON
public:
    static qmlfakes::FakeFpsBoostController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeFpsBoostController>();
    }
};

struct FakeSysMonControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeSysMonController)
    QML_NAMED_ELEMENT(SysMonController)
    QML_SINGLETON
public:
    static qmlfakes::FakeSysMonController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeSysMonController>();
    }
};

struct FakeGamesPingControllerType {
    Q_GADGET
    QML_FOREIGN(qmlfakes::FakeGamesPingController)
    QML_NAMED_ELEMENT(GamesPingController)
    QML_SINGLETON
public:
    static qmlfakes::FakeGamesPingController* create(QQmlEngine*, QJSEngine*)
    {
        return shellmodules::processWide<qmlfakes::FakeGamesPingController>();
    }
};

// The real web view item over the runtime the test program installs.
struct BVWebViewType {
    Q_GADGET
    QML_FOREIGN(BVWebView)
    QML_NAMED_ELEMENT(BVWebView)
};

// The chart markers' brush maker, one per screen that draws them.
struct GradientBrushHelperType {
    Q_GADGET
    QML_FOREIGN(GradientBrushHelper)
    QML_NAMED_ELEMENT(GradientBrushHelper)
};

// The real one: it only sets a chart line's points.
struct SeriesPointsType {
    Q_GADGET
    QML_FOREIGN(SeriesPoints)
    QML_NAMED_ELEMENT(SeriesPoints)
    QML_SINGLETON
};
