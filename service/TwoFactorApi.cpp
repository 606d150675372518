#include "service/AccountEndpoints.h"
#include "service/WebServiceApi.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace service {

namespace {

HttpResponseOut twoFactorAnswer(AccountState::Outcome outcome)
{
    QJsonObject body { { "success", outcome == AccountState::Outcome::Done } };
    switch (outcome) {
    case AccountState::Outcome::Done: break;
    case AccountState::Outcome::CodeInvalid: body["error_code"] = twofactor::codeInvalid; break;
    case AccountState::Outcome::ChallengeExpired: body["error_code"] = twofactor::challengeExpired; break;
    case AccountState::Outcome::OnCooldown: body["error_code"] = twofactor::onCooldown; break;
    }
    return HttpResponseOut { 200, "application/json",
        QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString() };
}

// The body's members, or nothing when the body is not an object with text members.
std::optional<QJsonObject> twoFactorRequest(const HttpRequestIn& request, bool withCode)
{
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(request.body));
    if (!document.isObject())
        return std::nullopt;
    const auto body = document.object();
    if (!body.value("email").isString() || !body.value("hwid").isString() || body.value("hwid").toString().isEmpty())
        return std::nullopt;
    if (withCode && !body.value("code").isString())
        return std::nullopt;
    return body;
}

} // namespace

void installTwoFactorApi(Router& router, WebServiceApi& webService)
{
    auto* state = &webService.accounts();
    router.set("POST", twofactor::trustPath, [state](const HttpRequestIn& request) {
        const auto body = twoFactorRequest(request, true);
        if (!body)
            return jsonError(400, "bad_request", "Expected email, hwid and code");
        return twoFactorAnswer(state->trust(body->value("email").toString().toStdString(),
            body->value("hwid").toString().toStdString(), body->value("code").toString().toStdString()));
    });
    router.set("POST", twofactor::resendPath, [state](const HttpRequestIn& request) {
        const auto body = twoFactorRequest(request, false);
        if (!body)
            return jsonError(400, "bad_request", "Expected email and hwid");
        return twoFactorAnswer(
            state->resend(body->value("email").toString().toStdString(), body->value("hwid").toString().toStdString()));
    });
}

} // namespace service
