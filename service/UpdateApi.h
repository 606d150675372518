#pragma once

namespace service {

class Router;
class World;

// GET /check_update?os=...&version=...&nocache=...: the world's offered update
// ({"version", "packageUrl"}), or {} when it offers none, which the client reads as no update.
void installUpdateApi(Router& router, const World& world);

} // namespace service
