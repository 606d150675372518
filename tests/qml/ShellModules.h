#pragma once

// The fakes under the real names: the test's own module "brevano" (the shell's QML with these
// singletons) declares them as the program's module declares the real types. Each singleton is
// one process-wide fake that the test resets between cases (`fakeReset`).
#include "support/qml/FakeAppController.h"
#include "support/qml/FakeAppIconsController.h"
#include "support/qml/FakeGameRequestController.h"
#include "support/qml/FakeLoginController.h"
#include "support/qml/FakeOnBoardingController.h"
#include "support/qml/FakeProcessPicker.h"
#include "support/qml/FakeProfileController.h"
#include "support/qml/FakeRecentAppsController.h"
#include "support/qml/FakeShellStatus.h"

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
