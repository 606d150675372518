#pragma once

#include "service/Http.h"

#include <chrono>

namespace service {

class WebServiceApi;

// The users' requests for games the catalogue lacks.
//
//     POST /v1/game_requests   (x-auth-token: <session token>)
//     {"official_game_name", "official_website_url" | "private_server_name" + "private_server_website",
//      ["regional_block"], "processes": [{"name", "PID", "connections": [...]}]}
//     -> 200 {"accepted": true}
//
// 401 without a session, 400 for a body not of that shape, 429 once a session has sent
// `perSessionLimit` requests within `window`. The sessions are those of `sessions`, which must
// outlive the router.
namespace game_requests {
inline constexpr const char* path = "/v1/game_requests";
inline constexpr const char* tokenHeader = "x-auth-token";
inline constexpr int perSessionLimit = 3;
inline constexpr std::chrono::minutes window { 10 };
void install(Router& router, const WebServiceApi& sessions);
} // namespace game_requests

} // namespace service
