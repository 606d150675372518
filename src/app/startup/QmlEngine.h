#pragma once

#include <QList>
#include <QUrl>

class BrevanoApp;
class QQmlApplicationEngine;
class QQmlEngine;
class QQuickAsyncImageProvider;
class QQuickImageProvider;
class QmlNetworkGuard;

// What the engine is given beside the application object. Absent entries are left out.
struct QmlEngineParts {
    QQuickAsyncImageProvider* appIconProvider = nullptr;
    QQuickImageProvider* processIconProvider = nullptr;
    QQuickAsyncImageProvider* cachedImageProvider = nullptr;
    QQuickImageProvider* iconProvider = nullptr;
};

// Registers the meta-types of the models' role enumerations. Once, before any engine exists. The
// QML types themselves are declared in their modules (qml/): the helpers each in a one-type
// module of its own, the controllers in the application module "brevano" 1.0.
void registerQmlTypes();

// The engine with the network guard and image providers; owned by the caller.
// The bundled fonts are the caller's (loadBundledFonts) before the first document is made.
QQmlApplicationEngine* createQmlEngine(BrevanoApp* app, QmlNetworkGuard* guard, const QmlEngineParts& parts);

// Records the "main" and "hud" window handles; a null object means the root failed to load,
// which is logged and raised as std::runtime_error.
void onRootObjectCreated(QObject* object, const QUrl& url);

// Where the root is loaded from (Qt 6.4 has no loading by module and type name).
extern const QUrl rootQmlUrl;
// The documents the window's first frame is made of beside the root's own types: the root, its
// first view (the first-run onboarding while it is pending, else the sign-in view) and what the
// window makes by name while it is made.
QList<QUrl> firstFrameDocuments(bool onboarding);

// The script that imports the QML modules the first frame is built with (it says why).
extern const QUrl firstFrameImportsUrl;

// Imports the modules a script imports, on the calling thread (the engine's), ahead of the
// documents that use them. False, with the reason logged, when the script cannot be loaded; the
// engine stays usable. A module that does not exist the engine passes over in a script's imports.
bool importModulesAhead(QQmlEngine& engine, const QUrl& script);
