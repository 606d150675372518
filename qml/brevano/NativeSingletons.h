#pragma once

// The native singletons of the application module "brevano", declared here so that the module's
// type information lists them; the classes stay in their areas. Each wrapper hands the engine
// the instance its class makes (C++ keeps ownership) or, for ShellStatus and
// RecentAppsController, a new one per engine.
#include "account/LoginController.h"
#include "catalogue/AppController.h"
#include "catalogue/AppIconsController.h"
#include "catalogue/RecentAppsController.h"
#include "catalogue/ShellStatus.h"

#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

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

// Made by the engine through its default constructor and owned by it.
struct RecentAppsControllerType {
    Q_GADGET
    QML_FOREIGN(RecentAppsController)
    QML_NAMED_ELEMENT(RecentAppsController)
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
