#pragma once

namespace service {

class Router;
class WebServiceApi;
class World;

// GET /v1/surveys/desktop with a signed-in session's bare token as "Authorization" (else 401):
// the world's surveys as {"data": {"results": [...], "page": 1, "page_size": 20, "row_count": n}}.
void installSurveysApi(Router& router, const WebServiceApi& sessions, const World& world);

} // namespace service
