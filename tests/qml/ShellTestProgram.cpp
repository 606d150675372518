// The interim shell under test: Root.qml with fakes of the native singletons and context objects
// it uses, the real blur channel, and the real games filtering view over a fake source. The
// fakes take the real types' places in modules of the same names built for this test
// (ShellModules.h, ShellAppsModelType.h), which the program imports here instead of its own
// "brevano" and "AppsModel".
#include "ShellCachedImages.h"
#include "ShellCommunityServers.h"
#include "ShellOpenedUrls.h"
#include "ShellProbe.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/PreloadedImages.h"
#include "support/QmlTestMain.h"
#include "support/ScriptedWebRuntime.h"
#include "support/qml/QmlHarness.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(brevanoPlugin)
Q_IMPORT_QML_PLUGIN(AppsModelPlugin)
Q_IMPORT_QML_PLUGIN(CommunityServersModelPlugin)
Q_IMPORT_QML_PLUGIN(TrafficShaperModelPlugin)
Q_IMPORT_QML_PLUGIN(SpeedtestPlugin)
Q_IMPORT_QML_PLUGIN(PingerPlugin)
Q_IMPORT_QML_PLUGIN(PingForGamesPlugin)
Q_IMPORT_QML_PLUGIN(BlurInterfacePlugin)
Q_IMPORT_QML_PLUGIN(BuildInfoPlugin)
Q_IMPORT_QML_PLUGIN(Brevano_LayeringSystemPlugin)
Q_IMPORT_QML_PLUGIN(ConnectionDetailsModelPlugin)
Q_IMPORT_QML_PLUGIN(RttChartControllerPlugin)
Q_IMPORT_QML_PLUGIN(Brevano_DesignTokensPlugin)

namespace {

// Game icons ("image://appicon/<id>") as the program serves them: here one plain square each.
class AppIconProvider : public QQuickImageProvider {
public:
    AppIconProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    QImage requestImage(const QString&, QSize* size, const QSize& requested) override
    {
        const QSize made = requested.isValid() ? requested : QSize(72, 72);
        if (size)
            *size = made;
        QImage image(made, QImage::Format_ARGB32);
        image.fill(QColor(0x55, 0x5C, 0x68));
        return image;
    }
};

// What the tests reach through context properties; made before the application object and kept
// for the program's life.
struct ContextObjects {
    ShellProbe probe;
    ScreenSearch screenSearch;
    ShellCachedImages cachedImages;
    ShellOpenedUrls openedUrls;
    // The browser runtime behind every web view item, scripted by the tests.
    std::shared_ptr<testsupport::ScriptedWebRuntime> webRuntime = std::make_shared<testsupport::ScriptedWebRuntime>();
};

} // namespace

testsupport::QmlTestProgram testsupport::qmlTestProgram()
{
    auto objects = std::make_shared<ContextObjects>();
    QmlTestProgram program;
    program.name = "qml_shell_tests";
    program.sourceDir = "tests/qml/shell";
    program.applicationReady = [objects] {
        BlurInterface::instance();
        webview::installRuntime(objects->webRuntime);
    };
    program.prepareEngine = [objects](QQmlEngine& engine) {
        engine.rootContext()->setContextProperty(QStringLiteral("probe"), &objects->probe);
        engine.rootContext()->setContextProperty(QStringLiteral("screenSearch"), &objects->screenSearch);
        engine.rootContext()->setContextProperty(
            QStringLiteral("harness"), new qmlfakes::QmlHarness(engine, testsupport::loggedMessages));
        engine.rootContext()->setContextProperty(QStringLiteral("webRuntime"), objects->webRuntime.get());
        engine.rootContext()->setContextProperty(QStringLiteral("openedUrls"), &objects->openedUrls);
        engine.addImageProvider(QStringLiteral("appicon"), new AppIconProvider);
        engine.addImageProvider(QStringLiteral("cache"), new ShellCachedImageProvider(&objects->cachedImages));
        // Executables' icons (the allow list, the add-app drawer), drawn as the apps' are.
        engine.addImageProvider(QStringLiteral("icon"), new AppIconProvider);
        // The first view's pictures, as the program serves them.
        engine.addImageProvider(
            QStringLiteral("preloaded"), new PreloadedImageProvider(PreloadedImageProvider::moduleImages()));
        engine.rootContext()->setContextProperty(QStringLiteral("cacheImages"), &objects->cachedImages);
        engine.rootContext()->setContextProperty(QStringLiteral("communityServersSource"), &shellCommunityServers());
    };
    return program;
}
