#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

#include "app/qml/BlurInterface.h"
#include "app/qml/QmlNetworkGuard.h"
#include "support/LoopbackHttpServer.h"

// A loopback server that would answer an image request, so that a test can tell a refused
// request from one that merely found nobody listening.
class ImageServer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
public:
    ImageServer()
    {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        image.save(&png, "PNG");
        server.setDefaultHandler([body = png.data()](const testsupport::LoopbackHttpServer::Exchange& e) {
            e.respond(200, body, { { "Content-Type", "image/png" } });
        });
        server.listen();
    }
    QString imageUrl() const { return server.url(QStringLiteral("/x.png")).toString(); }
    // Connections the server accepted, whatever came over them.
    Q_INVOKABLE int contacts() const { return server.connectionCount(); }

private:
    testsupport::LoopbackHttpServer server;
};

// Prepares the engine as the program does; the modules declare the types themselves.
class Setup : public QObject {
    Q_OBJECT
    QmlNetworkGuard guard;
    ImageServer imageServer;

public Q_SLOTS:
    void applicationAvailable() { BlurInterface::instance(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&guard);
        engine->rootContext()->setContextProperty(QStringLiteral("imageServer"), &imageServer);
        QCoreApplication::setApplicationVersion(QStringLiteral("5.22.1"));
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
