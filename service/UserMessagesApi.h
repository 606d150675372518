#pragma once

#include "service/DrawnPictures.h"
#include "service/Http.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace service {

class WebServiceApi;
class World;

// The in-app messages. GET /v1/user_messages?lang=<code> with a signed-in session's bearer token
// (else 401): {"data": [...]}, the world's messages for the session's account, each "content"
// that is a bare path of this service made an address of it. GET /messages/<id>.png: the picture
// of such a message, drawn once. POST /event.v1.EventService/UserMessagesReceived and
// /UserMessagesShown take the client's notices {"session": {"authentication_token": <token>},
// "items": [{"message_id", "timestamp"}, ...]}: 401 unless the token is a signed-in session's, 400
// for another shape, else {} and the notice is kept. The log gets one line per notice, never its
// body, which carries the token.
class UserMessagesApi {
public:
    struct Notice {
        std::string name; // "UserMessagesReceived" or "UserMessagesShown"
        std::string body;
    };

    UserMessagesApi(const WebServiceApi& sessions, std::shared_ptr<const World> world,
        std::function<std::uint16_t()> port, std::function<void(const std::string&)> log = {});
    void install(Router& router);
    std::vector<Notice> notices() const;

    static constexpr const char* listPath = "/v1/user_messages";
    static constexpr const char* picturePrefix = "/messages/";

private:
    HttpResponseOut list(const HttpRequestIn& request) const;
    HttpResponseOut notice(const std::string& name, const HttpRequestIn& request);

    const WebServiceApi& sessions;
    std::shared_ptr<const World> world;
    std::function<std::uint16_t()> port;
    std::function<void(const std::string&)> log;
    DrawnPictures pictures;
    mutable std::mutex mutex;
    std::vector<Notice> kept;
};

} // namespace service
