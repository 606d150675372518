#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTcpServer;
class QTcpSocket;

// Serves the reCAPTCHA challenge page to the sign-in screen's web view from a small HTTP server
// on 127.0.0.1 (port chosen by the system) and receives the solved token from the page.
//
//   "/recaptcha.html"  the page, with the port and the (escaped) site key filled in
//   "/logo.png"        the logo
//   "/callback"        the first one after a start reports its "token" (URL-decoded); later
//                      ones are only acknowledged
//   anything else      404
//
// Paths match by prefix. A request is read until its head is complete (at most maxRequestHead
// bytes); every reply carries its length and closes the connection. GUI thread only.
class RecaptchaFlow : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maxRequestHead = 16 * 1024;

    // `siteKey` is read when the page is served.
    explicit RecaptchaFlow(std::function<QString()> siteKey, QObject* parent = nullptr);

    // (Re)starts the server and announces the page's address through urlReady; false, with
    // errorOccurred, when it cannot listen.
    bool start();
    void stop();
    bool isListening() const;
    quint16 port() const;

    // The text of the site key as it may stand inside the page's JavaScript string literal.
    static QString escapeForScript(const QString& text);

Q_SIGNALS:
    void finished(QString token);
    void urlReady(QString url);
    void errorOccurred(QString error);

private Q_SLOTS:
    void handleNewConnection();
    void handleRequest();

private:
    void respond(QTcpSocket* socket, const QByteArray& head, const QByteArray& body = {});
    void serve(QTcpSocket* socket, const QString& path);

    std::function<QString()> siteKey;
    QPointer<QTcpServer> server;
    bool tokenDelivered = false;
    QHash<QTcpSocket*, QByteArray> pendingRequests;
};
