#include <libbrevano/api.h>
#include <libbrevano/callbacks.h>
#include <libbrevano/log.h>

#include "stopper.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace asio = boost::asio;

namespace libbrevano {

namespace {

constexpr const char* alertsPath = "/v1/alerts";
constexpr const char* alertsReadPath = "/v1/alerts/read";

std::shared_ptr<HttpRequest> alertRequest(int method, const char* path, const std::string& token, std::string body)
{
    auto request = std::make_shared<HttpRequest>();
    request->method = method;
    request->target = path;
    request->headers[HTTP_FIELD_ACCEPT] = "application/json";
    request->headers[HTTP_FIELD_AUTHORIZATION] = "Bearer " + token;
    if (!body.empty())
        request->headers[HTTP_FIELD_CONTENT_TYPE] = "application/json";
    request->body = std::move(body);
    return request;
}

} // namespace

void API::set_alert_poll_period__threadsafe(std::chrono::milliseconds period)
{
    alertPollPeriodMs = std::max<std::int64_t>(1, period.count());
}

void API::start_alert_polling()
{
    // Only for a program that takes alerts: the poll keeps the event loop busy while it lasts.
    auto io = ioContext.lock();
    if (!io || alertPolling || !brevano_webservice_on_alert_received.load())
        return;
    alertPolling = true;
    asio::co_spawn(
        *io,
        [weak = weak_from_this()]() -> asio::awaitable<void> {
            auto timer = std::make_shared<asio::steady_timer>(co_await asio::this_coro::executor);
            for (;;) {
                auto self = weak.lock();
                if (!self || self->stopper->stopped())
                    co_return;
                if (!brevano_webservice_on_alert_received.load()) {
                    // Nobody takes alerts any more: the next start polls again if someone does.
                    self->alertPolling = false;
                    co_return;
                }
                co_await self->fetch_alerts();
                if (self->stopper->stopped())
                    co_return;
                const auto registration = self->stopper->onStop([timer] { timer->cancel(); });
                timer->expires_after(std::chrono::milliseconds(self->alertPollPeriodMs.load()));
                // Not kept alive by its own poll while it waits.
                self.reset();
                boost::system::error_code ignored;
                co_await timer->async_wait(asio::redirect_error(asio::use_awaitable, ignored));
            }
        },
        asio::detached);
}

asio::awaitable<void> API::fetch_alerts()
{
    const std::string token = get_access_token();
    if (token.empty())
        co_return;
    BREVANO_HTTP_CODE status = 0;
    std::string body;
    const Error error = co_await web_service->send_http_request(
        alertRequest(HTTP_GET, alertsPath, token, {}), status, body, get_stop_flag(), false);
    if (error || status != 200) {
        log::warning(("Alerts: cannot fetch: " + (error ? error.message() : "HTTP " + std::to_string(status))).c_str());
        co_return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(body));
    if (!document.isArray()) {
        log::warning("Alerts: the answer is not a list");
        co_return;
    }
    const QJsonArray list = document.array();
    for (auto i = static_cast<qsizetype>(deliveredAlerts); i < list.size(); ++i) {
        const QJsonObject alert = list.at(i).toObject();
        const QByteArray script = alert.value(QLatin1String("script")).toString().toUtf8();
        deliveredAlerts = static_cast<std::size_t>(i) + 1;
        if (auto callback = brevano_webservice_on_alert_received.load())
            callback(alert.value(QLatin1String("time")).toInteger(), script.constData(),
                static_cast<std::size_t>(script.size()));
    }
}

Error API::mark_alert_as_read__threadsafe(std::int64_t time)
{
    const std::string token = get_access_token();
    if (token.empty())
        return Error("Not signed in");
    auto io = ioContext.lock();
    if (!io || stopper->stopped())
        return Error("Operation aborted");
    const std::string body = QJsonDocument(QJsonObject { { "time", static_cast<qint64>(time) } })
                                 .toJson(QJsonDocument::Compact)
                                 .toStdString();
    asio::co_spawn(
        *io,
        [self = shared_from_this(),
            request = alertRequest(HTTP_POST, alertsReadPath, token, body)]() -> asio::awaitable<void> {
            BREVANO_HTTP_CODE status = 0;
            std::string answer;
            const Error error
                = co_await self->web_service->send_http_request(request, status, answer, self->get_stop_flag(), false);
            if (error || status != 200)
                log::warning(("Alerts: the read mark was refused: "
                    + (error ? error.message() : "HTTP " + std::to_string(status)))
                                 .c_str());
        },
        asio::detached);
    return {};
}

} // namespace libbrevano

libbrevano::Error brevano_webservice_mark_alert_as_read(libbrevano::API* api, std::int64_t time)
{
    if (!api)
        return libbrevano::Error("No API");
    return api->mark_alert_as_read__threadsafe(time);
}
