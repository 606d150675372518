// The native helpers (helpers/) in the program's own QML modules.
#include "app/qml/BlurInterface.h"
#include "support/LoopbackHttpServer.h"
#include "support/QmlTestMain.h"
#include "support/TestImages.h"
#include "support/TestPaths.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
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
        server.setDefaultHandler(
            [body = testsupport::pngBytes(QSize(1, 1))](const testsupport::LoopbackHttpServer::Exchange& e) {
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

// The placeholder pictures against their list: each must be in the resources, readable, and of
// the listed size.
class PlaceholderCheck : public QObject {
    Q_OBJECT
public:
    // One line per picture that is missing, unreadable or of another size.
    Q_INVOKABLE QStringList mismatches() const
    {
        QFile listing(
            QString::fromStdString(testsupport::checkoutPath("qml/brevano/content/assets/images/placeholders.txt")));
        if (!listing.open(QIODevice::ReadOnly | QIODevice::Text))
            return { QStringLiteral("no list: ") + listing.fileName() };
        QStringList found;
        while (!listing.atEnd()) {
            const QStringList fields
                = QString::fromUtf8(listing.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() < 3 || fields[0].startsWith(QLatin1Char('#')))
                continue;
            const QSize listed(fields[1].toInt(), fields[2].toInt());
            QImageReader reader(QStringLiteral(":/qt/qml/brevano/content/assets/images/") + fields[0]);
            const QImage image = reader.read();
            if (image.isNull())
                found << fields[0] + QStringLiteral(": ") + reader.errorString();
            else if (image.size() != listed)
                found << QStringLiteral("%1: %2 x %3").arg(fields[0]).arg(image.width()).arg(image.height());
        }
        return found;
    }
};

} // namespace

testsupport::QmlTestProgram testsupport::qmlTestProgram()
{
    QmlTestProgram program;
    program.name = "qml_tests";
    program.sourceDir = "tests/qml/helpers";
    program.applicationReady = [] { BlurInterface::instance(); };
    program.prepareEngine = [](QQmlEngine& engine) {
        // Made with the first engine, on the GUI thread, and kept for the program's life.
        static ImageServer* imageServer = new ImageServer;
        static PlaceholderCheck* placeholders = new PlaceholderCheck;
        engine.rootContext()->setContextProperty(QStringLiteral("imageServer"), imageServer);
        engine.rootContext()->setContextProperty(QStringLiteral("placeholders"), placeholders);
    };
    return program;
}

#include "HelpersTestProgram.moc"
