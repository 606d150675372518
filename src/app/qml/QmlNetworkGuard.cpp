/*
 * Gives the QML engine network managers that send nothing: each request is logged and answered
 * with a reply that has already failed. The reply holds its error from construction on, while its
 * signals wait for the event loop.
 */
#include "app/qml/QmlNetworkGuard.h"

#include "app/log/Log.h"

#include <QTimer>

QNetworkAccessManager* QmlNetworkGuard::create(QObject* parent)
{
    return new GuardedNam(parent);
}

QNetworkReply* QmlNetworkGuard::GuardedNam::createRequest(
    Operation op, const QNetworkRequest& request, QIODevice* /*outgoingData: never read*/)
{
    LOG(warning,
        "[QML] Direct network request blocked: " + request.url().toDisplayString(QUrl::RemovePassword).toStdString());
    return new ErrorReply(op, request, this);
}

QmlNetworkGuard::ErrorReply::ErrorReply(
    QNetworkAccessManager::Operation op, const QNetworkRequest& request, QObject* parent)
    : QNetworkReply(parent)
{
    open(QIODevice::ReadOnly);
    setOperation(op);
    setRequest(request);
    setUrl(request.url());
    setError(QNetworkReply::OperationCanceledError, QStringLiteral("Direct QML network requests are not allowed"));
    setFinished(true);
    // The caller can connect to the reply only after createRequest() returns, so signals emitted
    // in the constructor would reach nobody. With this as the context, a reply deleted earlier
    // emits nothing.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT errorOccurred(QNetworkReply::OperationCanceledError);
        Q_EMIT finished();
    });
}
