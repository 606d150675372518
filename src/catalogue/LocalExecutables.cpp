/*
 * Reduces dropped or chosen files, given as URLs or plain paths, to a list of distinct local
 * program paths in their given order. Each entry passes through localFilePath, the slash
 * conversion, the executable check and the duplicate check; one that fails is left out silently.
 */
#include "catalogue/LocalExecutables.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace localexecutables {
namespace {

// A Windows program by its name; elsewhere also a file this system may run.
bool isExecutable(const QString& path, bool windowsForm)
{
    if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        return true;
    // In Windows form the name alone decides and the disk is not consulted.
    if (windowsForm)
        return false;
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

} // namespace

QString localFilePath(const QString& urlOrPath)
{
    QString path = urlOrPath.trimmed();
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        if (!url.isValid() || !url.isLocalFile() || !url.host().isEmpty())
            return {};
        path = url.toLocalFile();
    } else if (path.contains(QLatin1String("://"))) {
        return {};
    }
    // "file:///C:/x" reads as "/C:/x" where the platform has no drives.
    static const QRegularExpression drive(QStringLiteral("^/([A-Za-z]:[/\\\\])"));
    // Group 1 starts after the leading slash, so "/C:/x" becomes "C:/x".
    if (const auto match = drive.match(path); match.hasMatch())
        path = path.mid(match.capturedStart(1));
    return path;
}

QStringList localExecutablePaths(const QStringList& urlsOrPaths, bool windowsForm)
{
    QStringList paths;
    QSet<QString> seen;
    for (const QString& given : urlsOrPaths) {
        QString path = localFilePath(given);
        // One slash style lets both spellings of a path meet in the duplicate check.
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (path.isEmpty() || !isExecutable(path, windowsForm))
            continue;
        // Windows compares paths without regard to letter case.
        const QString key = path.toLower();
        // "C:\Games\A.exe" and "c:/games/a.exe" share one key; the first spelling is kept.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        if (windowsForm)
            path.replace(QLatin1Char('/'), QLatin1Char('\\'));
        paths.append(path);
    }
    return paths;
}

QStringList localExecutablePaths(const QVariantList& urlsOrPaths, bool windowsForm)
{
    QStringList given;
    // QML may pass URL objects or strings; both become text for the overload above.
    for (const QVariant& value : urlsOrPaths)
        given.append(value.metaType() == QMetaType::fromType<QUrl>() ? value.toUrl().toString() : value.toString());
    return localExecutablePaths(given, windowsForm);
}

} // namespace localexecutables
