#pragma once

#include "diagnostics/gamesping/PingForGamesModel.h"

#include <QtQml/qqml.h>

// The module "PingForGames": the "Ping for games" screens name the results' sort rules as
// `PingForGamesModel.BestPingFirst` and the others; the one model belongs to the controller. The
// model's groups and the values they hold come along, so that the screens read their members.
struct PingForGamesModelType {
    Q_GADGET
    QML_FOREIGN(pingforgames::PingForGamesModel)
    QML_NAMED_ELEMENT(PingForGamesModel)
    QML_UNCREATABLE("This component cannot be created by QML")
};

struct GroupedServersModelType {
    Q_GADGET
    QML_FOREIGN(pingforgames::GroupedServersModel)
    QML_ANONYMOUS
};

struct GroupedServersDataType {
    Q_GADGET
    QML_FOREIGN(pingforgames::GroupedServersData)
    QML_ANONYMOUS
};

struct NetworkInterfaceType {
    Q_GADGET
    QML_FOREIGN(pingforgames::NetworkInterface)
    QML_VALUE_TYPE(networkInterface)
};

struct PingPerInterfaceType {
    Q_GADGET
    QML_FOREIGN(pingforgames::PingPerInterface)
    QML_VALUE_TYPE(pingPerInterface)
};

struct ServerDataType {
    Q_GADGET
    QML_FOREIGN(pingforgames::ServerData)
    QML_VALUE_TYPE(serverData)
};
