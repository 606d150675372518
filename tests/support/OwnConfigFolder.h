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

// A runtime folder of the program's own when the session gives none (ctest outside a login
// session): Qt says on the terminal that it made one up, a warning the application tests take as
// the program's.
inline void useOwnRuntimeFolderWhenNone()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brevano-test-runtime-XXXXXX"));
    if (folder.isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
}

} // namespace testsupport
