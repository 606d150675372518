// The native helpers (helpers/) in the program's own QML modules.
#include "app/qml/BlurInterface.h"
#include "support/LoopbackHttpServer.h"
#include "support/QmlTestMain.h"

#include <QBuffer>
#include <QImage>
#include <QQmlContext>
#include <QQmlEngine>

namespace {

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

} // namespace

testsupport::QmlTestProgram testsupport::qmlTestProgram()
{
    QmlTestProgram program;
    program.name = "qml_tests";
    program.sourceDir = QUICK_TEST_SOURCE_DIR;
    program.applicationReady = [] { BlurInterface::instance(); };
    program.prepareEngine = [](QQmlEngine& engine) {
        // Made with the first engine, on the GUI thread, and kept for the program's life.
        static ImageServer* imageServer = new ImageServer;
        engine.rootContext()->setContextProperty(QStringLiteral("imageServer"), imageServer);
    };
    return program;
}

#include "HelpersTestProgram.moc"
