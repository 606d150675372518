// The RAM cleaner's exceptions: the user's programs whose working sets a run leaves alone.
#include "tweaks/ram/RamOptimizer.h"

#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <utility>

void RamOptimizer::resetExceptions()
{
    {
        std::lock_guard lock(exceptionsMutex);
        exceptionPaths.clear();
    }
    exceptionEntries.clear();
    publishExceptions();
}

void RamOptimizer::publishExceptions()
{
    // The path is percent-encoded (separators kept), so that a "#" or "?" in it stays part of it.
    QJsonArray view;
    for (const auto& entry : exceptionEntries) {
        const QString name = entry.name.isEmpty() ? QFileInfo(entry.path).fileName() : entry.name;
        view.append(QJsonObject { { QStringLiteral("path"), entry.path }, { QStringLiteral("name"), name },
            { QStringLiteral("icon"),
                QStringLiteral("image://icon/%1")
                    .arg(QString::fromLatin1(QUrl::toPercentEncoding(entry.path, "/"))) } });
    }
    exceptionsView = view;
    Q_EMIT exceptionsChanged(exceptionsView);
}

bool RamOptimizer::saveExceptions()
{
    if (!options.storage)
        return true;
    QJsonArray stored;
    for (const auto& entry : exceptionEntries)
        stored.append(QJsonObject { { QStringLiteral("path"), entry.path }, { QStringLiteral("name"), entry.name } });
    return options.storage->ramOptimizer.exceptionsJson.write(
        QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

bool RamOptimizer::commitExceptions(std::vector<ExceptionEntry> previous)
{
    if (!saveExceptions()) {
        // The list stays what the store holds, so a restart shows what the screen showed.
        LOG(error, "[RamCleanup] the allow list could not be stored; the change is undone");
        exceptionEntries = std::move(previous);
        std::lock_guard lock(exceptionsMutex);
        exceptionPaths.clear();
        for (const auto& entry : exceptionEntries)
            exceptionPaths.insert(entry.path.toStdWString());
        return false;
    }
    publishExceptions();
    return true;
}

void RamOptimizer::loadExceptions()
{
    resetExceptions();
    if (!options.storage)
        return;
    const QJsonDocument document
        = QJsonDocument::fromJson(options.storage->ramOptimizer.exceptionsJson.read().toString().toUtf8());
    if (!document.isArray()) {
        if (!document.isEmpty() && !document.isNull())
            LOG(warning, "[RamCleanup] invalid exceptions data");
        return;
    }
    for (const auto& element : document.array()) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const QString path = object.value(QStringLiteral("path")).toString();
        if (path.isEmpty())
            continue;
        exceptionEntries.push_back({ path, object.value(QStringLiteral("name")).toString() });
        std::lock_guard lock(exceptionsMutex);
        exceptionPaths.insert(path.toStdWString());
    }
    publishExceptions();
}

int RamOptimizer::addExceptions(const QStringList& exePaths)
{
    auto previous = exceptionEntries;
    int added = 0;
    for (const QString& path : exePaths) {
        bool inserted = false;
        {
            std::lock_guard lock(exceptionsMutex);
            inserted = exceptionPaths.insert(path.toStdWString()).second;
        }
        if (!inserted)
            continue;
        exceptionEntries.push_back({ path, QString::fromStdWString(options.productName(path.toStdWString())) });
        ++added;
    }
    if (added == 0)
        return 0;
    if (!commitExceptions(std::move(previous)))
        return -1;
    return added;
}

bool RamOptimizer::removeExceptions(const QStringList& exePaths)
{
    auto previous = exceptionEntries;
    bool removed = false;
    for (const QString& path : exePaths) {
        {
            std::lock_guard lock(exceptionsMutex);
            if (exceptionPaths.erase(path.toStdWString()) == 0)
                continue;
        }
        const auto entry = std::find_if(exceptionEntries.begin(), exceptionEntries.end(),
            [&](const ExceptionEntry& candidate) { return candidate.path == path; });
        if (entry != exceptionEntries.end())
            exceptionEntries.erase(entry);
        removed = true;
    }
    return removed && commitExceptions(std::move(previous));
}

bool RamOptimizer::clearExceptions()
{
    if (exceptionEntries.empty())
        return true;
    auto previous = std::exchange(exceptionEntries, {});
    {
        std::lock_guard lock(exceptionsMutex);
        exceptionPaths.clear();
    }
    return commitExceptions(std::move(previous));
}
