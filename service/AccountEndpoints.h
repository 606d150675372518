#pragma once

// The account endpoints around the sign-in, each group in a file of its own. They share the
// sessions and the account state of the web service.
namespace service {

class Router;
class WebServiceApi;

// POST /v1/auth/2fa/trust and /v1/auth/2fa/resend: complete a sign-in that asked for a code.
void installTwoFactorApi(Router& router, WebServiceApi& webService);
// GET /public_ip: the caller's address with the location of the world's first account.
void installPublicIpApi(Router& router, WebServiceApi& webService);
// /oauth2/<provider>/authorize and /oauth2/<provider>/token for "google" and "discord": an
// authorization-code grant whose access token is the account's token of that provider.
void installOAuthTestApi(Router& router, WebServiceApi& webService);
// POST /v1/ping_rule: the signed-in account's ping rule ({} when it has none).
void installPingRuleApi(Router& router, WebServiceApi& webService);

namespace pingrule {
inline constexpr const char* path = "/v1/ping_rule";
} // namespace pingrule

namespace twofactor {
inline constexpr const char* trustPath = "/v1/auth/2fa/trust";
inline constexpr const char* resendPath = "/v1/auth/2fa/resend";
inline constexpr const char* codeInvalid = "invalid_code";
inline constexpr const char* challengeExpired = "challenge_expired";
inline constexpr const char* onCooldown = "resend_cooldown";
inline constexpr const char* sendFailed = "send_failed";
} // namespace twofactor

} // namespace service
