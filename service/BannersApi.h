#pragma once

#include "service/DrawnPictures.h"
#include "service/Http.h"
#include "service/World.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace service {

class WebServiceApi;

// The home page's banners. "GET /v1/content/home-banners/<language>" with a signed-in session's
// bare token as "Authorization" (else 401) answers {"data": {"results": [...]}}: the world's
// banners in order, each with only the locale entries of that language (none when it has no
// entry for it, so the client falls back to the banner's default entry). A language outside the
// client's interface languages is not found. Picture addresses that are bare paths under
// "/banners/" are served here ("GET /banners/<name>.png", a wide picture of its own, drawn once)
// and answered as addresses on 127.0.0.1 with this service's port.
class BannersApi {
public:
    BannersApi(std::shared_ptr<const World> world, std::function<std::uint16_t()> port);

    void install(Router& router, const WebServiceApi& sessions) const;

    // The answer's banners for one language.
    QJsonArray bannersFor(const QString& language) const;
    // The PNG bytes served at a path; empty when none.
    std::string pictureAt(const std::string& path) const;

    static constexpr const char* pathPrefix = "/v1/content/home-banners/";
    static const QStringList& languages();

private:
    QString served(const QString& address) const;

    std::shared_ptr<const World> world;
    std::function<std::uint16_t()> port;
    DrawnPictures pictures;
};

} // namespace service
