#pragma once

// What a test program writes to the user's configuration folder (the stand-in system state, the
// application's own folder) goes to a folder of the program's own, gone when it ends: test runs
// left autostart tasks and firewall rules naming their programs in ~/.config for the next client
// started there to read, and tests running side by side read each other's records. The processes
// a test starts inherit the folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testsupport {

inline void useOwnConfigFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brevano-test-config-XXXXXX"));
    if (folder.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
}

} // namespace testsupport
