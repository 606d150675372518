#pragma once

#include "routes/network/Datacenter.h"
#include "routes/network/NetworkMap.h"

#include <libbrevano/types.h>

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One region of an app: a named group of the app's datacenters and final servers.
struct Region {
    std::optional<std::int32_t> id; // empty only in the shared default region
    QString name;
    BREVANO_CONTINENT continent = 0;
    std::vector<std::shared_ptr<Datacenter>> datacenters;
    std::vector<std::shared_ptr<const FinalServer>> final_servers;

    // {"id": id or 0, "name": name, "continent": two-letter code or empty}.
    QJsonObject toJson() const;
};

Q_DECLARE_METATYPE(Region)
