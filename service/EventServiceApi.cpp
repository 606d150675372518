/*
 * Takes client events over HTTP and stores them in the order they arrive. install() gives four
 * routes one handler that differs only in the event name it records; received() hands out a copy
 * of the list under the same mutex the handler appends under.
 */
#include "service/EventServiceApi.h"

#include "service/Http.h"

#include <QByteArray>
#include <QJsonDocument>

#include <utility>

namespace service {

EventServiceApi::EventServiceApi(std::function<void(const std::string&)> log)
    : log(std::move(log))
{
}

void EventServiceApi::install(Router& router)
{
    const std::pair<std::string, std::string> routes[] = {
        { "Error", std::string(pathPrefix) + "Error" },
        { "AppConnReport", std::string(pathPrefix) + "AppConnReport" },
        { "UserPingsReport", std::string(pathPrefix) + "UserPingsReport" },
        { "Survey", surveyPath },
    };
    for (const auto& [name, path] : routes) {
        router.set("POST", path, [this, event = name](const HttpRequestIn& in) {
            // Malformed JSON gives a null document, so it fails this test just as an array does.
            if (!QJsonDocument::fromJson(QByteArray::fromStdString(in.body)).isObject())
                return jsonError(400, "bad_request", "the event body is not a JSON object");
            {
                // The lock ends with this block, so a slow log function does not hold up other
                // events or received().
                std::lock_guard lock(mutex);
                events.push_back({ event, in.body, in.header("authorization") });
            }
            if (log)
                log("event " + event + " (" + std::to_string(in.body.size()) + " bytes)");
            return HttpResponseOut { 200, "application/json", "{}" };
        });
    }
}

std::vector<EventServiceApi::Event> EventServiceApi::received() const
{
    std::lock_guard lock(mutex);
    return events;
}

} // namespace service
