#include "account/Account.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// A whole number within the signed 32-bit range, else 0.
std::int32_t wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double d = value.toDouble();
    if (std::trunc(d) != d || d < std::numeric_limits<std::int32_t>::min()
        || d > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(d);
}

} // namespace

void Account::updateFromReply(const QString& replyJson)
{
    if (replyJson.isEmpty())
        return;
    const QJsonObject document = QJsonDocument::fromJson(replyJson.toUtf8()).object();
    const QJsonObject user = document.value("user").toObject();
    affiliateId = wholeNumber(user.value("affiliateId"));
    clientId = wholeNumber(user.value("clientId"));
    token = document.value("token").toString();
    requirePasswordChange = document.value("requirePasswordChange").toBool(false);
}
