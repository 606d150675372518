#pragma once

namespace service {

class Router;
class World;

// GET /v1/remote_config (with the client's "X-Client-Name" header, else 400): the world's remote
// configuration as {"data": [{"key", "value"}, ...]}.
void installRemoteConfigApi(Router& router, const World& world);

} // namespace service
