// The interim shell under test: Root.qml with fakes of the native singletons it uses, the real
// dialog channel and blur channel, and the real games filtering view over a fake source. The
// fakes take the real types' places in modules of the same names built for this test
// (ShellModules.h), which the program imports here instead of its own "brevano" and "AppsModel".
#include "ShellFakes.h"

#include "app/Version.h"
#include "app/dialogs/ErrorInterface.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/QmlNetworkGuard.h"

#include <QApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(brevanoPlugin)
Q_IMPORT_QML_PLUGIN(AppsModelPlugin)
Q_IMPORT_QML_PLUGIN(BlurInterfacePlugin)

// The engine as the program sets it up, with the fakes' context properties.
class Setup : public QObject {
    Q_OBJECT
    QmlNetworkGuard guard;
    ShellProbe probe;
    FakeNetworkMapController networkMap;

public Q_SLOTS:
    void applicationAvailable() { BlurInterface::instance(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&guard);
        engine->rootContext()->setContextProperty(QStringLiteral("ErrorInterface"), ErrorInterface::instance());
        engine->rootContext()->setContextProperty(QStringLiteral("probe"), &probe);
        engine->rootContext()->setContextProperty(QStringLiteral("NetworkMapController"), &networkMap);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    }
};

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "qml_shell_tests", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "ShellTestMain.moc"
