#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Runs one system command at a time for the tweaks: a program given by absolute path and its
// arguments, no shell and no quoting. GUI thread.
//
// Contract: after `start`, exactly one of `finished` or `failedToStart` follows, from the event
// loop, unless `kill` is called first: after `kill` returns, nothing of the killed command is
// reported. `start` is called only while no command runs.
class CommandRunner : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void start(const QString& program, const QStringList& arguments) = 0;
    virtual void kill() = 0;
    // What the last command wrote (standard output and error merged), once it has ended.
    virtual QString output() const { return {}; }

Q_SIGNALS:
    // `crashed`: the program ended abnormally (killed from outside, crashed); its code means nothing then.
    void finished(int exitCode, bool crashed);
    void failedToStart(const QString& error);
};
