#pragma once

#include "service/Http.h"

namespace service {

class WebServiceApi;

// The portal's authenticated links, reached through the web service under "/portal-api": a
// signed-in session asks for the address of a portal page and gets a one-time link to open in
// the browser.
//
//     POST /portal-api/v1/auth/link?page=/account   (Authorization: Bearer <session token>)
//     -> 200 {"url": "https://<host>/portal/account?ticket=<hex>"}
//
// Without a session the answer is 401 {"error": "authentication_expired"}; a page that is not an
// absolute path is 400. The sessions are those of `sessions`, which must outlive the router.
namespace portal {
inline constexpr const char* linkPath = "/portal-api/v1/auth/link";
void install(Router& router, const WebServiceApi& sessions);
} // namespace portal

} // namespace service
