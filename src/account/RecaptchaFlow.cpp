#include "account/RecaptchaFlow.h"

#include "app/log/Log.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString recaptchaResourceRoot = QStringLiteral(":/qt/qml/brevano/");
const QString recaptchaPagePath = QStringLiteral("content/assets/html/recaptcha.html");
const QString recaptchaLogoPath = QStringLiteral("content/assets/images/logo-brevano.png");
const QByteArray recaptchaNotFound = QByteArrayLiteral("HTTP/1.1 404 Not Found\r\n");
const QByteArray recaptchaOk = QByteArrayLiteral("HTTP/1.1 200 OK\r\n");

QByteArray loadRecaptchaAsset(const QString& relative, bool text)
{
    const QString path = recaptchaResourceRoot + relative;
    QFile file(path);
    if (!file.open(text ? QIODevice::ReadOnly | QIODevice::Text : QIODevice::ReadOnly)) {
        LOG(error, "Recaptcha asset not found at:" + path.toStdString());
        return {};
    }
    return file.readAll();
}

} // namespace

RecaptchaFlow::RecaptchaFlow(std::function<QString()> siteKey, QObject* parent)
    : QObject(parent)
    , siteKey(std::move(siteKey))
{
}

bool RecaptchaFlow::isListening() const
{
    return server && server->isListening();
}

quint16 RecaptchaFlow::port() const
{
    return isListening() ? server->serverPort() : 0;
}

bool RecaptchaFlow::start()
{
    if (server)
        stop();
    server = new QTcpServer(this);
    connect(server, &QTcpServer::newConnection, this, &RecaptchaFlow::handleNewConnection);
    // Loopback only: the page and its token never leave this machine.
    if (!server->listen(QHostAddress::LocalHost, 0)) {
        LOG(error, "[Recaptcha] Cannot listen: " + server->errorString().toStdString());
        stop();
        Q_EMIT errorOccurred(tr("Unable to start local server"));
        return false;
    }
    tokenDelivered = false;
    Q_EMIT urlReady(QStringLiteral("http://localhost:%1%2").arg(server->serverPort()).arg("/recaptcha.html"));
    return true;
}

void RecaptchaFlow::stop()
{
    if (!server)
        return;
    server->close();
    server->deleteLater();
    server = nullptr;
}

void RecaptchaFlow::handleNewConnection()
{
    auto* source = qobject_cast<QTcpServer*>(sender());
    if (!source)
        return;
    while (QTcpSocket* socket = source->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, &RecaptchaFlow::handleRequest);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { pendingRequests.remove(socket); });
    }
}

void RecaptchaFlow::handleRequest()
{
    auto* socket = qobject_cast<QTcpSocket*>(sender());
    if (!socket)
        return;
    // A request may arrive in pieces: its head is complete at the first empty line.
    QByteArray& request = pendingRequests[socket];
    request += socket->readAll();
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (request.size() > maxRequestHead) {
            pendingRequests.remove(socket);
            socket->abort();
        }
        return;
    }
    const QString line = QString::fromUtf8(request.left(request.indexOf("\r\n")));
    pendingRequests.remove(socket);
    const QStringList parts = line.split(QLatin1Char(' '));
    if (parts.size() < 2)
        return;
    serve(socket, parts.at(1));
}

void RecaptchaFlow::serve(QTcpSocket* socket, const QString& path)
{
    if (path.startsWith(QLatin1String("/recaptcha.html"))) {
        QByteArray page = loadRecaptchaAsset(recaptchaPagePath, true);
        if (page.isEmpty())
            return respond(socket, recaptchaNotFound, "File not found");
        page.replace("{{PORT}}", QByteArray::number(server ? server->serverPort() : 0));
        page.replace("{{SITEKEY}}", escapeForScript(siteKey ? siteKey() : QString()).toUtf8());
        return respond(socket, recaptchaOk + "Content-Type: text/html; charset=utf-8\r\n", page);
    }
    if (path.startsWith(QLatin1String("/logo.png"))) {
        const QByteArray logo = loadRecaptchaAsset(recaptchaLogoPath, false);
        if (logo.isEmpty())
            return respond(socket, recaptchaNotFound);
        return respond(socket, recaptchaOk + "Content-Type: image/png\r\n", logo);
    }
    if (path.startsWith(QLatin1String("/callback"))) {
        respond(socket, recaptchaOk);
        if (tokenDelivered)
            return;
        tokenDelivered = true;
        const QUrl url(QStringLiteral("http://localhost") + path);
        const QString token = QUrlQuery(url.query(QUrl::FullyEncoded)).queryItemValue("token", QUrl::FullyDecoded);
        if (token.isEmpty())
            Q_EMIT errorOccurred(QStringLiteral("Token not found"));
        else
            Q_EMIT finished(token);
        return;
    }
    respond(socket, recaptchaNotFound);
}

void RecaptchaFlow::respond(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
{
    socket->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->flush();
    socket->disconnectFromHost();
}

QString RecaptchaFlow::escapeForScript(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (c.isLetterOrNumber() && u < 0x80)
            out += c;
        else if (u == '-' || u == '_' || u == '.')
            out += c;
        else
            out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
    }
    return out;
}
