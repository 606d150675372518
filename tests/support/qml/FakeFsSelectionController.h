#pragma once

// `GamePageController.fsSelectionController`: the final servers of the game on the game page,
// filtered by continent and text.
#include "support/qml/RecordingFake.h"

#include <QJsonArray>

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

public Q_SLOTS:
    void setSelectedContinent(const QString& code) { store("selectedContinent", code); }
    void resetSelectedContinent() { setSelectedContinent(QString()); }
    void setServersFilter(const QString& text) { store("serversFilter", text); }
    void resetServersFilter() { setServersFilter(QString()); }

Q_SIGNALS:
    void selectedContinentChanged(const QString& code);
    void serversFilterChanged(const QString& text);
    void continentsChanged(const QJsonArray& continents);
    void pingsApplied();
};

} // namespace qmlfakes
