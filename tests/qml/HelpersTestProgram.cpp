// The native helpers (helpers/) in the program's own QML modules.
#include "app/qml/BlurInterface.h"
#include "support/LoopbackHttpServer.h"
#include "support/QmlTestMain.h"
#include "support/TestImages.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>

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

// The drawn pictures against their list, and the pictures the screens name against the resources.
class ArtworkCheck : public QObject {
    Q_OBJECT
public:
    // One line per listed picture that is missing, unreadable or of another size.
    Q_INVOKABLE QStringList mismatches() const
    {
        QFile listing(QString::fromStdString(testsupport::checkoutPath("qml/brevano/content/assets/art/artwork.txt")));
        if (!listing.open(QIODevice::ReadOnly | QIODevice::Text))
            return { QStringLiteral("no list: ") + listing.fileName() };
        QStringList found;
        while (!listing.atEnd()) {
            const QStringList fields
                = QString::fromUtf8(listing.readLine()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (fields.size() < 4 || fields[0].startsWith(QLatin1Char('#')))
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

    // "<file>: <picture>" for each picture that the QML and scripts under a folder of the checkout
    // name and the resources lack: the paths under assets/images written out, and the page
    // headers, which the page frame takes in two sizes.
    Q_INVOKABLE QStringList missingPictures(const QString& folder) const
    {
        static const QRegularExpression named(QStringLiteral("assets/images/([A-Za-z0-9_./-]+\\.(?:png|svg|gif))"));
        static const QRegularExpression header(QStringLiteral("headerImage:\\s*\"([A-Za-z0-9_-]+\\.png)\""));
        const QString root = QString::fromStdString(testsupport::checkoutPath(folder.toStdString()));
        QStringList found;
        QDirIterator files(
            root, { QStringLiteral("*.qml"), QStringLiteral("*.js") }, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            const QString name = QDir(root).relativeFilePath(file.fileName());
            QStringList pictures;
            for (auto match = named.globalMatch(text); match.hasNext();)
                pictures << match.next().captured(1);
            for (auto match = header.globalMatch(text); match.hasNext();) {
                const QString picture = match.next().captured(1);
                pictures << QStringLiteral("pageHeros/1080x608/") + picture
                         << QStringLiteral("pageHeros/1440x810/") + picture;
            }
            for (const QString& picture : std::as_const(pictures)) {
                if (!QFile::exists(QStringLiteral(":/qt/qml/brevano/content/assets/images/") + picture))
                    found << name + QStringLiteral(": ") + picture;
            }
        }
        found.sort();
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
        static ArtworkCheck* artwork = new ArtworkCheck;
        engine.rootContext()->setContextProperty(QStringLiteral("imageServer"), imageServer);
        engine.rootContext()->setContextProperty(QStringLiteral("artwork"), artwork);
    };
    return program;
}

#include "HelpersTestProgram.moc"
