#include "account/Remote2FAService.h"

#include "app/log/Log.h"
#include "runtime/http/JsonInspector.h"
#include "runtime/http/WsNetworkAccessManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

constexpr int trustKind = 1;
constexpr int resendKind = 2;

// The service's error codes, in the order of TwoFAError from CodeInvalid on.
const char* const twoFactorErrorCodes[] = { "invalid_code", "challenge_expired", "resend_cooldown", "send_failed" };

} // namespace

Remote2FAService::Remote2FAService(QObject* parent, WebServiceContext* context)
    : QObject(parent)
    , context(context)
{
    qRegisterMetaType<TwoFAError>();
}

void Remote2FAService::trust(const QString& email, const QString& hwid, const QString& code)
{
    const QJsonObject body { { "email", email }, { "hwid", hwid }, { "code", code } };
    sendRequest(trustPath, QJsonDocument(body).toJson(QJsonDocument::Compact), trustKind);
}

void Remote2FAService::resend(const QString& email, const QString& hwid)
{
    const QJsonObject body { { "email", email }, { "hwid", hwid } };
    sendRequest(resendPath, QJsonDocument(body).toJson(QJsonDocument::Compact), resendKind);
}

void Remote2FAService::sendRequest(const char* path, const QByteArray& body, int kind)
{
    if (pending != 0) {
        LOG(warning, "[Remote2FAService] Cannot start a new request, another operation is pending");
        if (pending != kind)
            QMetaObject::invokeMethod(
                this, [this, kind] { answer(kind, false, InternalError); }, Qt::QueuedConnection);
        return;
    }
    pending = kind;
    manager = new WsNetworkAccessManager("Remote2FAService", this, context);
    manager->noRetry = true;
    connect(manager, &WsNetworkAccessManager::finished, this, &Remote2FAService::onFinished);
    QNetworkRequest request;
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    manager->post(request, QString::fromLatin1(path), body);
}

Remote2FAService::Result Remote2FAService::parseReply(const QByteArray& body)
{
    JsonInspector inspector(body);
    inspector.parseRoot().requireType({}, QJsonValue::Object).requireType({ "success" }, QJsonValue::Bool);
    if (!inspector.errors().isEmpty()) {
        for (const auto& text : inspector.errors())
            LOG(error, "[Remote2FAService] " + text.toStdString());
        return Result { false, InternalError, true };
    }
    const auto object = QJsonDocument::fromJson(body).object();
    if (object.value("success").toBool())
        return Result { true, None, false };
    const QString code = object.value("error_code").toString();
    for (int i = 0; i < 4; ++i)
        if (code == QLatin1String(twoFactorErrorCodes[i]))
            return Result { false, static_cast<TwoFAError>(CodeInvalid + i), false };
    return Result { false, Unknown, false };
}

void Remote2FAService::onFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    if (manager)
        manager->deleteLater();
    manager = nullptr;
    const int kind = pending;
    pending = 0;
    Result result;
    if (reply->error() != QNetworkReply::NoError) {
        LOG(error, "[Remote2FAService] request failed: " + reply->errorString().toStdString());
    } else {
        result = parseReply(reply->readAll());
        if (result.malformed)
            LOG(error, "[Remote2FAService] reply malformed");
    }
    answer(kind, result.success, result.error);
}

void Remote2FAService::answer(int kind, bool success, TwoFAError error)
{
    if (kind == trustKind)
        Q_EMIT trustResult(success, error);
    else
        Q_EMIT resendResult(success, error);
}
