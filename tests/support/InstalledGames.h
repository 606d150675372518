#pragma once

#include "support/TestSupport.h"

#include <win/RegistryKey.h>
#include <win/StandInStore.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <memory>
#include <string>

namespace testsupport {

// A machine with installed games, laid out in a temporary folder: the registry (a stand-in
// store of its own), Steam's folder and libraries, the Epic launcher's manifest folder, and
// program files. Paths are this machine's; the registry holds them as the launchers write them.
class InstalledGames {
public:
    TempDir dir;
    std::shared_ptr<win::StandInStore> registry
        = std::make_shared<win::StandInStore>((dir.path() + QStringLiteral("/registry")).toStdString());

    // An empty file (and its folders) at `relative` below the machine's folder; its full path.
    QString file(const QString& relative, const QByteArray& bytes = {}) const
    {
        const QString path = dir.path() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return path;
    }

    void setValue(int hive, const QString& key, const QString& name, const QString& value) const
    {
        win::RegistryKey registryKey(registry);
        if (registryKey.create(hive, key.toStdWString()))
            registryKey.writeString(name.toStdWString(), value.toStdWString());
    }

    // Steam's folder with the library list naming `libraries` (folders below the machine's).
    QString steam(const QStringList& libraries) const
    {
        const QString steamPath = dir.path() + QStringLiteral("/Steam");
        QString list = QStringLiteral("\"libraryfolders\"\n{\n");
        for (int i = 0; i < libraries.size(); ++i) {
            QString path = dir.path() + QLatin1Char('/') + libraries[i];
            QDir().mkpath(path + QStringLiteral("/steamapps"));
            path.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
            list += QStringLiteral("\t\"%1\"\n\t{\n\t\t\"path\"\t\t\"%2\"\n\t\t\"label\"\t\t\"\"\n\t}\n")
                        .arg(i)
                        .arg(path);
        }
        list += QStringLiteral("}\n");
        file(QStringLiteral("Steam/config/libraryfolders.vdf"), list.toUtf8());
        setValue(win::RegistryKey::CurrentUser, QStringLiteral("Software\\Valve\\Steam"), QStringLiteral("SteamPath"),
            steamPath);
        return steamPath;
    }

    // A manifest of a Steam game in the library `library`.
    void steamGame(const QString& library, const QString& appId, const QString& name) const
    {
        steamManifest(library, QStringLiteral("appmanifest_%1.acf").arg(appId),
            QStringLiteral(
                "\"AppState\"\n{\n\t\"appid\"\t\t\"%1\"\n\t\"name\"\t\t\"%2\"\n\t\"StateFlags\"\t\t\"4\"\n}\n")
                .arg(appId, name)
                .toUtf8());
    }
    void steamManifest(const QString& library, const QString& fileName, const QByteArray& text) const
    {
        file(library + QStringLiteral("/steamapps/") + fileName, text);
    }

    // The launcher's manifest folder, named in the registry.
    QString epic() const
    {
        const QString folder = dir.path() + QStringLiteral("/Epic/Manifests");
        QDir().mkpath(folder);
        setValue(win::RegistryKey::CurrentUser, QStringLiteral("Software\\Epic Games\\EOS"),
            QStringLiteral("ModSdkMetadataDir"), folder);
        return folder;
    }
    void epicManifest(const QString& fileName, const QByteArray& json) const
    {
        file(QStringLiteral("Epic/Manifests/") + fileName, json);
    }

    // An uninstall record under HKEY_LOCAL_MACHINE's first uninstall key.
    void uninstallRecord(const QString& subKey, const QList<std::pair<QString, QString>>& values,
        int hive = win::RegistryKey::LocalMachine) const
    {
        const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + subKey;
        for (const auto& [name, value] : values)
            setValue(hive, key, name, value);
    }
    // An executable that ran on the machine, as the compatibility store lists it.
    void compatibilityEntry(const QString& path) const
    {
        setValue(win::RegistryKey::CurrentUser,
            QStringLiteral(
                "Software\\Microsoft\\Windows NT\\CurrentVersion\\AppCompatFlags\\Compatibility Assistant\\Store"),
            path, QStringLiteral("SIGN.MEDIA=1"));
    }
};

} // namespace testsupport
