#include "app/crash/CrashReporting.h"

#include "app/constants/Constants.h"
#include "app/core/Version.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

#include <crashpad/CrashReportDatabase.h>
#include <crashpad/CrashpadClient.h>

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSysInfo>
#include <QUrl>

#include <memory>

namespace {

// One handler per process: a new start replaces the client and database of the earlier one.
std::unique_ptr<crashpad::CrashpadClient> processClient;
std::unique_ptr<crashpad::CrashReportDatabase> processDatabase;

std::string architectureCode()
{
    const QString arch = QSysInfo::buildCpuArchitecture();
    if (arch == QLatin1String("x86_64"))
        return "x64";
    if (arch == QLatin1String("i386"))
        return "x86";
    if (arch == QLatin1String("arm64"))
        return "a64";
    return arch.left(3).toStdString();
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::filesystem::path fileSystemPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

QString crashHandlerFile(const QString& programFolder)
{
    const QString folder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    QString relative = QString::fromStdWString(crashHandlerPath);
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(folder).absoluteFilePath(relative));
}

std::map<std::string, std::string> crashAnnotations(const std::string& libraryVersion)
{
    return {
        { "product", "Brevano" },
        { "os", QSysInfo::prettyProductName().left(64).toStdString() },
        { "client_version", build::version },
        { "libbrevano_version", libraryVersion },
        { "arch", architectureCode() },
    };
}

std::string crashUploadAddress(DiskStorage* store)
{
    if (!store)
        return {};
    const QString text = store->state.crashUploadUrl.read().toString().trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty()
        && (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()))))
        return url.toString(QUrl::FullyEncoded).toStdString();
    // Reports hold the process's memory: they travel encrypted or not at all. Only the host is
    // named, as the address could carry a secret.
    LOG(warning,
        makeFormat("[CrashReporting] Upload address refused (https only): %1%")
            % (url.host().isEmpty() ? std::string("no host") : url.host().toStdString()));
    return {};
}

bool startCrashReporting(const QDir& appData, DiskStorage* store, const CrashReportingOptions& options)
{
    const std::string url = crashUploadAddress(store);
    const std::vector<std::string> arguments { "--no-rate-limit" };

    appData.mkdir(QStringLiteral("crashpad"));
    const std::filesystem::path database = fileSystemPath(appData.filePath(QStringLiteral("crashpad")));
    const std::filesystem::path handler = fileSystemPath(crashHandlerFile(options.programFolder));

    processClient = std::make_unique<crashpad::CrashpadClient>();
    processDatabase = crashpad::CrashReportDatabase::Initialize(database);
    if (!processDatabase || !processDatabase->GetSettings())
        return false;
    processDatabase->GetSettings()->SetUploadsEnabled(true);

    if (!processClient->StartHandler(
            handler, database, database, url, crashAnnotations(options.libraryVersion), arguments, false, true, {}))
        return false;
    return processClient->WaitForHandlerStart(static_cast<unsigned>(options.startWait.count()));
}
