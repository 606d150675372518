#include "app/startup/QmlEngine.h"

#include "app/BrevanoApp.h"
#include "app/log/Log.h"
#include "app/qml/ImageProviderWrapper.h"
#include "app/qml/PreloadedImages.h"
#include "app/qml/QmlNetworkGuard.h"
#include "catalogue/AppsModel.h"
#include "catalogue/DiscoveredAppsModel.h"
#include "catalogue/ProcessPickerModel.h"
#include "catalogue/qml/AppController.h"
#include "catalogue/qml/GameRequestController.h"
#include "monitoring/views/ConnectionsModel.h"
#include "monitoring/views/RoutesDetailsModel.h"

#include <QCoreApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QtQml>

#include <stdexcept>

const QUrl rootQmlUrl(QStringLiteral("qrc:/qt/qml/brevano/content/Root.qml"));

QList<QUrl> firstFrameDocuments(bool onboarding)
{
    const QString content = QStringLiteral("qrc:/qt/qml/brevano/content/");
    return { rootQmlUrl,
        QUrl(content
            + (onboarding ? QStringLiteral("components/ModalGeneralOnboarding/ModalGeneralOnboarding.qml")
                          : QStringLiteral("views/Login/Login.qml"))),
        // Made by a singleton that the window reads while it is made.
        QUrl(content + QStringLiteral("components/ServiceLinks/ServiceLinksReader.qml")) };
}

const QUrl firstFrameImportsUrl(QStringLiteral("qrc:/brevano/start/FirstFrameImports.js"));

bool importModulesAhead(QQmlEngine& engine, const QUrl& script)
{
    // Beside the script: a document's folder is read as an implicit import.
    QQmlComponent imports(&engine);
    imports.setData("import QtQml\nimport \"" + script.toEncoded() + "\" as Modules\nQtObject {}\n",
        QUrl(QStringLiteral("qrc:/brevano/start/ImportsAhead.qml")));
    if (imports.isError()) {
        LOG(warning, "Could not import the modules ahead: " + imports.errorString().toStdString());
        return false;
    }
    return true;
}

void registerQmlTypes()
{
    // The models themselves are no QML types; their roles are known by name.
    qRegisterMetaType<AppsModel::ModelRoles>();
    qRegisterMetaType<DiscoveredAppsModel::ModelRoles>();
    qRegisterMetaType<AppController::OnboardingState>();
    qRegisterMetaType<ProcessPickerModel::ModelRoles>();
    qRegisterMetaType<GameRequestController::Status>();
    qRegisterMetaType<ConnectionsModel::ModelRoles>();
    qRegisterMetaType<RoutesDetailsModel::ModelRoles>();
}

QQmlApplicationEngine* createQmlEngine(BrevanoApp* app, QmlNetworkGuard* guard, const QmlEngineParts& parts)
{
    auto* engine = new QQmlApplicationEngine;
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        engine, &QQmlApplicationEngine::objectCreationFailed, app, [] { QCoreApplication::exit(-1); },
        Qt::QueuedConnection);
    engine->setNetworkAccessManagerFactory(guard);
    if (parts.appIconProvider)
        engine->addImageProvider(QStringLiteral("appicon"), new AsyncImageProviderWrapper(parts.appIconProvider));
    if (parts.processIconProvider)
        engine->addImageProvider(QStringLiteral("processicon"), new ImageProviderWrapper(parts.processIconProvider));
    if (parts.cachedImageProvider)
        engine->addImageProvider(QStringLiteral("cache"), new AsyncImageProviderWrapper(parts.cachedImageProvider));
    if (parts.iconProvider)
        engine->addImageProvider(QStringLiteral("icon"), new ImageProviderWrapper(parts.iconProvider));
    engine->addImageProvider(
        QStringLiteral("preloaded"), new PreloadedImageProvider(PreloadedImageProvider::moduleImages()));
    return engine;
}

void onRootObjectCreated(QObject* object, const QUrl& url)
{
    if (!object) {
        const std::string text = "Loading of module " + url.toString().toStdString() + " failed";
        LOG(error, text, true);
        throw std::runtime_error(text);
    }
    QWindow* main = nullptr;
    QWindow* hud = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!main && qobject_cast<QQuickWindow*>(window) && window->objectName() == QLatin1String("main"))
            main = window;
        if (!hud && window->objectName() == QLatin1String("hud"))
            hud = window;
    }
    if (appInstance && main)
        appInstance->setMainWindow(main);
    else if (!main)
        LOG(error, "Could not determine app window");
    if (appInstance && hud)
        appInstance->setHudWindow(hud);
    else if (!hud)
        LOG(error, "Could not determine hud window");
}
