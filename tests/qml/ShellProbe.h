#pragma once

// What the shell tests read and drive beyond the singletons (the context property "probe"): the
// games behind the games list, and dialogs through the application's channel.
#include <QObject>
#include <QString>

class ShellProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(int gameWrites READ gameWrites)
    Q_PROPERTY(int dialogsDismissed MEMBER dialogsDismissed)
    Q_PROPERTY(int rightClicks MEMBER rightClicks)
public:
    using QObject::QObject;

    int gameWrites() const;
    Q_INVOKABLE bool gameEnabled(int id) const;
    Q_INVOKABLE void refuseGame(int id);
    Q_INVOKABLE void resetGames();
    // A dialog through the application's channel, as native code shows one.
    Q_INVOKABLE void showDialog(
        const QString& title, const QString& message, const QString& left, const QString& right);

    int dialogsDismissed = 0;
    int rightClicks = 0;
};
