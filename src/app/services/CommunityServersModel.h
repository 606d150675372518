#pragma once

#include <QAbstractListModel>

class AppsRegistry;

namespace services {

// The application-wide list of the catalogue's community servers, the source of every filtered
// view the community servers page makes. Made once by BrevanoApp::init, a child of the
// application object. GUI thread.
class CommunityServersModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // Rebuilds the rows from the registry of the login that just loaded its apps.
    virtual void loadServers(AppsRegistry* registry) = 0;
    // The number of rows (community servers) loaded.
    virtual int serverCount() const { return 0; }

    int rowCount(const QModelIndex& = QModelIndex()) const override { return 0; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
};

} // namespace services
