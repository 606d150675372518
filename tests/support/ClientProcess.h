#pragma once

#include "support/TestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <functional>

namespace testsupport {

// Environment for a client process that keeps everything it writes inside `dir`: app-data
// folder (which holds the instance lock and socket), runtime folder and temporary folder.
// Processes that must see each other as instances share `tmp` for all three.
QProcessEnvironment clientEnvironment(const TempDir& dir, const QString& tmp = {});

void prepareClient(QProcess& process, const TempDir& dir, const QString& tmp = {});

struct ClientRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a built program of this project in `dir`; once `ready` holds (or at once when it is
// empty) asks it to quit as a session end would, and waits for the exit.
ClientRun runClient(const QString& program, const TempDir& dir, const QStringList& args,
    const std::function<bool()>& ready = {}, const QString& tmp = {});

} // namespace testsupport
