#pragma once

// The native singletons of the application module "brevano", declared here so that the module's
// type information lists them; the classes stay in their areas. Each wrapper hands the engine
// the instance its class makes (C++ keeps ownership) or, for ShellStatus, a new one per engine.
#include "account/LoginController.h"
#include "account/OnBoardingController.h"
#include "account/ProfileController.h"
#include "catalogue/AppController.h"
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
struct OnBoardingControllerType {
    Q_GADGET
    QML_FOREIGN(OnBoardingController)
    QML_NAMED_ELEMENT(OnBoardingController)
    QML_SINGLETON
};

// Made by the engine through its default constructor and owned by it.
struct ProfileControllerType {
    Q_GADGET
    QML_FOREIGN(ProfileController)
    QML_NAMED_ELEMENT(ProfileController)
    QML_SINGLETON
};
