#include "catalogue/Region.h"

#include "catalogue/Continents.h"

QJsonObject Region::toJson() const
{
    return {
        { QStringLiteral("id"), id.value_or(0) },
        { QStringLiteral("name"), name },
        { QStringLiteral("continent"), QString::fromStdString(continentToAlias(continent)) },
    };
}
