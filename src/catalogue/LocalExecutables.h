#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The files a person drops on or picks in a screen, as the allow lists take them: the one place
// that turns file URLs into paths, so every list reads them alike. Text only: the paths go to
// the lists and the icon provider, never to a shell. Any thread.
namespace localexecutables {

// The local file a URL names, percent-decoded ("file:///C:/My%20Games/a.exe" is
// "C:/My Games/a.exe"; "/C:/" loses its first slash where the system has no drives); a plain
// path as it is. Empty for another scheme, a remote file ("file://server/share/...") or a URL
// that does not parse.
QString localFilePath(const QString& urlOrPath);

// The executables among the URLs or paths, in their order, as local paths in the platform's form
// (backslashes when `windowsForm`, forward slashes otherwise), each file once: two spellings that
// Windows takes for one file ("C:/A.exe", "c:\a.EXE") give the first. An executable is a name
// ending in ".exe" (any letter case); without `windowsForm` also an existing file this system may
// run (this machine's programs have no such ending). What is no local executable is left out.
QStringList localExecutablePaths(const QStringList& urlsOrPaths, bool windowsForm);
// The same for what QML hands over: URLs or texts.
QStringList localExecutablePaths(const QVariantList& urlsOrPaths, bool windowsForm);

} // namespace localexecutables
