#pragma once

#include <QObject>
#include <QString>

// One line of a monitored server's diagnostic log: when it was written (seconds since the epoch),
// its text and its kind. A child of the server that wrote it; lines are never removed.
class DiagnosticsLogLine : public QObject {
    Q_OBJECT
    Q_PROPERTY(qint64 time READ timeStamp CONSTANT)
    Q_PROPERTY(QString message READ text CONSTANT)
public:
    enum Kind { General = 0, PacketLossStarted = 1, PacketLossStopped = 2, Spike = 3 };

    DiagnosticsLogLine(qint64 time, QString message, int kind, QObject* parent)
        : QObject(parent)
        , time(time)
        , message(std::move(message))
        , kind(kind)
    {
    }

    qint64 timeStamp() const { return time; }
    QString text() const { return message; }

    const qint64 time;
    const QString message;
    const int kind;
};
