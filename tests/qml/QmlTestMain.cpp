#include <QApplication>
#include <QQmlEngine>
#include <QtQuickTest>

#include "app/Version.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/QmlNetworkGuard.h"

// Prepares the engine as the program does; the modules declare the types themselves.
class Setup : public QObject {
    Q_OBJECT
    QmlNetworkGuard guard;

public Q_SLOTS:
    void applicationAvailable() { BlurInterface::instance(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&guard);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    }
};

// Charts need a QApplication, so the test main creates one rather than a QGuiApplication.
int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QApplication app(argc, argv);
    Setup setup;
    return quick_test_main_with_setup(argc, argv, "qml_tests", QUICK_TEST_SOURCE_DIR, &setup);
}

#include "QmlTestMain.moc"
