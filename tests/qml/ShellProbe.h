#pragma once

// What the shell tests read and drive beyond the singletons (the context property "probe"): the
// games behind the games list.
#include <QObject>
#include <QVariantList>

class ShellProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(int gameWrites READ gameWrites)
public:
    using QObject::QObject;

    int gameWrites() const;
    Q_INVOKABLE bool gameEnabled(int id) const;
    Q_INVOKABLE void refuseGame(int id);
    Q_INVOKABLE void resetGames();
    // Replaces the games (see FakeGamesSource::fill).
    Q_INVOKABLE void setGames(const QVariantList& games);
    // A folder of this test program's own that lives until it ends, for files a screen writes.
    Q_INVOKABLE QString scratchFolder() const;
};
