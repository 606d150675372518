/*
 * Accepts requests for missing games over one HTTP route. gameRequest() checks the session, then
 * the body, then the session's recent count, so a refused request does not use up the allowance.
 * The ledger behind that count is shared by all calls of the installed handler and guarded by its
 * own mutex.
 */
#include "service/GameRequestApi.h"

#include "service/WebServiceApi.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace service {
namespace {

struct GameRequestLedger {
    std::mutex mutex;
    // Session token -> the times of its accepted requests within the window.
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> sent;
};

bool isText(const QJsonObject& object, const char* key)
{
    // A missing key gives an undefined value, which is not a string, so absent, mistyped and empty
    // all fail.
    return object.value(QLatin1String(key)).isString() && !object.value(QLatin1String(key)).toString().isEmpty();
}

// What is wrong with the body; empty when it has the request's shape.
std::string gameRequestProblem(const std::string& body)
{
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(body), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return "the body is not a JSON object";
    const QJsonObject request = document.object();
    if (!isText(request, "official_game_name"))
        return "official_game_name: expected a text";
    const bool official = isText(request, "official_website_url");
    const bool privateServer = isText(request, "private_server_name") && isText(request, "private_server_website");
    // Equal means both or neither, and both cases are refused. A private server's name without its
    // website counts as neither.
    if (official == privateServer)
        return "expected either official_website_url or private_server_name and private_server_website";
    if (request.contains("regional_block") && !request.value("regional_block").isString())
        return "regional_block: expected a text";
    if (!request.value("processes").isArray())
        return "processes: expected an array";
    for (const auto& value : request.value("processes").toArray()) {
        // An element that is not an object becomes an empty one and fails the checks below. An
        // empty array passes.
        const QJsonObject process = value.toObject();
        if (!process.value("name").isString() || !process.value("PID").isDouble()
            || !process.value("connections").isArray())
            return "processes: each needs name, PID and connections";
    }
    return {};
}

HttpResponseOut gameRequest(const HttpRequestIn& request, const WebServiceApi& sessions, GameRequestLedger& ledger)
{
    const std::string token = request.header(game_requests::tokenHeader);
    if (!sessions.hasSession(token))
        return jsonError(401, "authentication_expired", "Unknown or missing session token");
    if (const std::string problem = gameRequestProblem(request.body); !problem.empty())
        return jsonError(400, "bad_request", "Malformed game request: " + problem);
    // The steady clock does not jump when the system time is set, so the window keeps its length.
    const auto now = std::chrono::steady_clock::now();
    std::lock_guard lock(ledger.mutex);
    auto& times = ledger.sent[token];
    // Times are appended in order, so the oldest is in front and the loop can stop at the first
    // one still inside. After requests at minutes 0, 1 and 2, a fourth at minute 9 gets 429; at
    // minute 10 the first has left and it is accepted.
    while (!times.empty() && now - times.front() >= game_requests::window)
        times.pop_front();
    if (times.size() >= static_cast<std::size_t>(game_requests::perSessionLimit))
        return jsonError(429, "too_many_requests", "Too many game requests, try again later");
    times.push_back(now);
    return HttpResponseOut { 200, "application/json", R"({"accepted":true})" };
}

} // namespace

namespace game_requests {

void install(Router& router, const WebServiceApi& sessions)
{
    // The handler shares ownership, so the ledger lives as long as the route; another install()
    // would start with an empty one.
    auto ledger = std::make_shared<GameRequestLedger>();
    router.set("POST", path, [&sessions, ledger](const HttpRequestIn& r) { return gameRequest(r, sessions, *ledger); });
}

} // namespace game_requests
} // namespace service
