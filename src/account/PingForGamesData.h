#pragma once

#include "account/InitialData.h"

#include <libbrevano/api.h>
#include <libbrevano/error.h>

#include <boost/asio/awaitable.hpp>

#include <QSharedPointer>
#include <QString>

#include <memory>
#include <optional>
#include <string>

// The path of the service's "Ping for games" document.
inline constexpr const char* pingForGamesPath = "/v2/ping_for_games_feature_data";

// "CONTINENT_NORTH_AMERICA" ... "CONTINENT_OCEANIA" (exactly) as their continent bits; none for
// any other text.
std::optional<BREVANO_CONTINENT> continentFromName(const QString& name);

// Adds the regions of the document's "regionsByAppId" to the apps of `data` that it names (keys
// are app ids in decimal; unknown apps are ignored). An empty error on success, else the reason;
// regions added before a fault stay. A key that is not a decimal 32-bit number throws
// boost::bad_lexical_cast.
libbrevano::Error addPingForGamesRegions(const std::string& body, InitialData& data);

// Fetches the document for the signed-in session of `api` and adds its regions to `data`.
// I/O thread; ends early when the library is stopped.
boost::asio::awaitable<libbrevano::Error> requestPingForGamesFeatureData(
    std::shared_ptr<libbrevano::API> api, QSharedPointer<InitialData> data);
