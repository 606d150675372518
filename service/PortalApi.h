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
// absolute path is 400.
//
//     POST /portal-api/auth/change-password   (Authorization: Bearer <session token>)
//     {"oldPassword": ..., "newPassword": ...} -> 201 when the old password was right
//
// The sessions are those of `webService`, which must outlive the router.
namespace portal {
inline constexpr const char* linkPath = "/portal-api/v1/auth/link";
inline constexpr const char* changePasswordPath = "/portal-api/auth/change-password";
void install(Router& router, WebServiceApi& webService);
} // namespace portal

} // namespace service
