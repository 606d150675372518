#pragma once

// `GamePageController.fsSelectionController`: the final servers of the game on the game page,
// filtered by continent and text.
#include "support/qml/RecordingFake.h"

#include <QAbstractItemModel>
#include <QJsonArray>

namespace qmlfakes {

class FakeFsSelectionController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QJsonArray continents READ continents NOTIFY continentsChanged)
    Q_PROPERTY(
        QString selectedContinent READ selectedContinent WRITE setSelectedContinent NOTIFY selectedContinentChanged)
    Q_PROPERTY(QAbstractItemModel* servers READ servers CONSTANT)
    Q_PROPERTY(QString serversFilter READ serversFilter WRITE setServersFilter NOTIFY serversFilterChanged)
public:
    using RecordingFake::RecordingFake;

    QJsonArray continents() const { return value<QJsonArray>("continents"); }
    QString selectedContinent() const { return value<QString>("selectedContinent"); }
    QAbstractItemModel* servers() const { return value<QAbstractItemModel*>("servers"); }
    QString serversFilter() const { return value<QString>("serversFilter"); }

public Q_SLOTS:
    void setSelectedContinent(QString value) { store("selectedContinent", QVariant::fromValue(value)); }
    void setServersFilter(QString value) { store("serversFilter", QVariant::fromValue(value)); }

Q_SIGNALS:
    void continentsChanged(QJsonArray value);
    void selectedContinentChanged(QString value);
    void serversFilterChanged(QString value);
};

} // namespace qmlfakes
