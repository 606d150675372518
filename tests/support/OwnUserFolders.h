#pragma once

// What a test program writes to the user's own folders (home, configuration, caches, data, state:
// the stand-in system state, the application's settings, its picture and icon caches, what
// libraries keep there) goes to folders of the program's own, gone when it ends. Test runs left
// autostart tasks and firewall rules in ~/.config for the next client started there to read, and
// game pictures in ~/.cache for the user's own client, and tests running side by side read each
// other's records. The processes a test starts inherit the folders. Called first in every test
// program's main, before any Qt application object (which reads the folders as it starts);
// calling it again changes nothing.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <utility>

namespace testsupport {

inline void useOwnUserFolders()
{
    static const bool made = [] {
        static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/brevano-test-home-XXXXXX"));
        if (!folder.isValid())
            return false;
        const std::pair<const char*, const char*> folders[] = { { "HOME", "home" }, { "XDG_CONFIG_HOME", "config" },
            { "XDG_CACHE_HOME", "cache" }, { "XDG_DATA_HOME", "data" }, { "XDG_STATE_HOME", "state" } };
        for (const auto& [variable, name] : folders) {
            const QString path = folder.filePath(QString::fromLatin1(name));
            QDir().mkpath(path);
            qputenv(variable, QFile::encodeName(path));
        }
        return true;
    }();
    (void)made;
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
