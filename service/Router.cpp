#include "service/Http.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace service {

void Router::set(const std::string& method, const std::string& path, HttpHandler handler)
{
    std::lock_guard lock(mutex);
    routes[{ method, path }] = std::move(handler);
}

HttpHandler Router::find(const std::string& method, const std::string& path) const
{
    std::lock_guard lock(mutex);
    auto it = routes.find({ method, path });
    return it == routes.end() ? HttpHandler() : it->second;
}

void Router::keepAsDefaults()
{
    std::lock_guard lock(mutex);
    defaults = routes;
}

void Router::restoreDefaults()
{
    std::lock_guard lock(mutex);
    routes = defaults;
}

HttpResponseOut Router::handle(const HttpRequestIn& request) const
{
    HttpHandler handler;
    {
        std::lock_guard lock(mutex);
        auto it = routes.find({ request.method, request.path });
        if (it != routes.end())
            handler = it->second;
    }
    if (!handler)
        return jsonError(404, "not_found", "No such resource: " + request.method + " " + request.path);
    return handler(request);
}

HttpResponseOut jsonError(unsigned status, const std::string& error, const std::string& message)
{
    const QJsonObject body { { "error", QString::fromStdString(error) },
        { "message", QString::fromStdString(message) } };
    return HttpResponseOut { status, "application/json",
        QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString() };
}

} // namespace service
