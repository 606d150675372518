#include "account/Account.h"

#include "runtime/http/JsonInspector.h"

#include <QJsonDocument>
#include <QJsonObject>

void Account::updateFromReply(const QString& replyJson)
{
    if (replyJson.isEmpty())
        return;
    const QJsonObject document = QJsonDocument::fromJson(replyJson.toUtf8()).object();
    const QJsonObject user = document.value("user").toObject();
    affiliateId = JsonInspector::wholeNumber(user.value("affiliateId"));
    clientId = JsonInspector::wholeNumber(user.value("clientId"));
    token = document.value("token").toString();
    requirePasswordChange = document.value("requirePasswordChange").toBool(false);
}
