#pragma once

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <variant>

namespace services {

class NetworkInterface;

// The game page's view of the network interfaces, built over the NetworkInterfacesModel: row 0
// is "All", then the interfaces active for multi-internet. Made once by BrevanoApp::init, a child
// of the application object. GUI thread.
class GamePageNetworkInterfacesModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The "All" entry, or a weak reference to one interface.
    struct AllInterfaces { };
    using Entry = std::variant<AllInterfaces, std::weak_ptr<NetworkInterface>>;

    using QAbstractListModel::QAbstractListModel;

    // The entry at that row; nothing outside the list.
    virtual std::optional<Entry> entryAt(int row) const = 0;
};

} // namespace services
