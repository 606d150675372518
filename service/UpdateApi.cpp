#include "service/UpdateApi.h"

#include "service/Http.h"
#include "service/World.h"

#include <QJsonDocument>

namespace service {

void installUpdateApi(Router& router, const World& world)
{
    router.set("GET", "/check_update", [&world](const HttpRequestIn&) {
        return HttpResponseOut { 200, "application/json",
            QJsonDocument(world.update()).toJson(QJsonDocument::Compact).toStdString() };
    });
}

} // namespace service
