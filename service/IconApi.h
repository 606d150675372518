#pragma once

#include "service/Http.h"
#include "service/World.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace service {

// The apps' icons, as the service's content network serves them: "GET /icons/<app id>.png" for
// every app whose world entry names an icon of this service (an "iconUrl" on 127.0.0.1, or a bare
// path, under "/icons/"). Each icon is a picture of its own (the game's initials on a tile in its
// colour), made once. The sign-in data names each such icon with this service's port and the
// file's hash (MD5, hex), which is what the client compares to know whether its copy is current.
// Community servers whose picture is on 127.0.0.1 under "/community/" get one the same way:
// "GET /community/<server id>.png", named in the sign-in data with the port and its hash.
// A picture drawn for the game or server (`picturesFolder`/icons/<app id>.png,
// /community/<server id>.png: scripts/artwork draws them beside the worlds) is served as it is;
// one with none gets a tile of its initials. An account's internet provider picture
// (`picturesFolder`/isp/…) is served where its address names it, when the folder has it.
class IconApi {
public:
    explicit IconApi(std::shared_ptr<const World> world, const std::string& picturesFolder = {});

    void install(Router& router) const;
    // The sign-in answer with every served icon's address and hash filled in.
    std::string withIconData(const std::string& body, std::uint16_t port) const;
    // The login answer with its internet provider's picture addressed at this service, when the
    // pictures folder has the one its account names (an address on 127.0.0.1 under "/isp/").
    std::string withProviderPicture(const std::string& body, std::uint16_t port) const;

    // The bytes served for an app; empty when none.
    std::string iconOf(std::int32_t appId) const;
    static std::string pathOf(std::int32_t appId);
    static std::string communityPathOf(std::int32_t serverId);
    // The sides of the pictures drawn.
    static constexpr int iconSize = 128;
    static constexpr int communityWidth = 640;
    static constexpr int communityHeight = 360;

private:
    std::map<std::int32_t, std::string> icons; // app id -> PNG bytes
    std::map<std::int32_t, std::string> communityPictures; // community server id -> PNG bytes
    std::map<std::string, std::string> providerPictures; // path ("/isp/…") -> PNG bytes
};

} // namespace service
