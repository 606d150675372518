#include "app/services/RemoteBanners.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace services {

bool RemoteBanners::isValidBannerConfig(const std::string& text)
{
    if (text.empty())
        return false;
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    for (const QJsonValue& element : document.array()) {
        const QJsonObject banner = element.toObject();
        if (!element.isObject() || !banner.value(QLatin1String("id")).isDouble()
            || !banner.value(QLatin1String("slug")).isString())
            return false;
        for (const char* key : { "available_locales", "default_locale", "metadata", "primary_button_action" })
            if (!banner.value(QLatin1String(key)).isObject())
                return false;
        if (!banner.value(QLatin1String("primary_button_action")).toObject().value(QLatin1String("type")).isString())
            return false;
    }
    return true;
}

} // namespace services
