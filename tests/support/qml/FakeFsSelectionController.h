#pragma once

// `GamePageController.fsSelectionController`: the final servers of the game on the game page,
// filtered by continent and text.
#include "catalogue/Continents.h"
#include "routes/gamepage/FsListModel.h"
#include "routes/gamepage/FsSelectionController.h"
#include "support/qml/RecordingFake.h"

#include <QJsonArray>

#include <memory>
#include <vector>

namespace qmlfakes {

class FakeFsSelectionController : public RecordingFake {
    Q_OBJECT
    Q_PROPERTY(QObject* servers READ servers CONSTANT)
    Q_PROPERTY(QString selectedContinent READ selectedContinent WRITE setSelectedContinent RESET resetSelectedContinent
            NOTIFY selectedContinentChanged)
    Q_PROPERTY(QString serversFilter READ serversFilter WRITE setServersFilter RESET resetServersFilter NOTIFY
            serversFilterChanged)
    Q_PROPERTY(QJsonArray continents READ continents NOTIFY continentsChanged)
public:
    using RecordingFake::RecordingFake;

    QObject* servers() const { return value<QObject*>("servers"); }
    QString selectedContinent() const { return value<QString>("selectedContinent"); }
    QString serversFilter() const { return value<QString>("serversFilter"); }
    QJsonArray continents() const { return value<QJsonArray>("continents"); }

    Q_INVOKABLE bool isContinentAvailable(const QString& code)
    {
        return answer<bool>(QStringLiteral("isContinentAvailable"), { code }, false);
    }
    Q_INVOKABLE void loadMockedData() { record(QStringLiteral("loadMockedData")); }

    // Lists these servers in `servers` through the program's own filtering and sorting view, so
    // that `selectedContinent` and `serversFilter` narrow it as they do in the program (the row
    // count is current when a write returns). Each row: {id, name, countryCode, continent (a
    // continent code), ping (0: none yet)}. Replaces an earlier list.
    Q_INVOKABLE void fakeServers(const QVariantList& rows)
    {
        std::vector<FsListModel::Item> items;
        for (const QVariant& row : rows) {
            const QVariantMap fields = row.toMap();
            auto server = std::make_shared<FinalServer>();
            server->id = static_cast<libbrevano::FinalServerID>(fields.value(QStringLiteral("id")).toInt());
            server->name = fields.value(QStringLiteral("name")).toString();
            server->country_code = fields.value(QStringLiteral("countryCode")).toString().toStdString();
            server->continent = continentFromAlias(fields.value(QStringLiteral("continent")).toString().toStdString());
            items.push_back({ std::move(server), fields.value(QStringLiteral("ping")).toInt() });
        }
        QAbstractItemModel* earlier = view.sourceModel();
        view.setSourceModel(new FsListModel(std::move(items), &view));
        delete earlier;
        syncView();
        fakeSet(QStringLiteral("servers"), QVariant::fromValue<QObject*>(&view));
    }

public Q_SLOTS:
    void setSelectedContinent(const QString& code)
    {
        store("selectedContinent", code);
        syncView();
    }
    void resetSelectedContinent() { setSelectedContinent(QString()); }
    void setServersFilter(const QString& text)
    {
        store("serversFilter", text);
        syncView();
    }
    void resetServersFilter() { setServersFilter(QString()); }

Q_SIGNALS:
    void selectedContinentChanged(const QString& code);
    void serversFilterChanged(const QString& text);
    void continentsChanged(const QJsonArray& continents);
    void pingsApplied();

private:
    void syncView()
    {
        view.setContinent(continentFromAlias(selectedContinent().toStdString()));
        view.setText(serversFilter());
    }

    FsSelectionController::ServersFilterModel view;
};

} // namespace qmlfakes
