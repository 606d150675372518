/*
 * Starts a service::LocalService in the constructor, so a finished object already has a port to
 * hand out. The process shares one set of credentials: the service is configured with them,
 * connect() gives their certificate to a client, and trustThroughEnvironment() writes the same
 * certificate to a file. That is why trust set up for one instance also holds for the next one in
 * this process.
 */
#include "support/LocalService.h"

#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

namespace testsupport {

std::shared_ptr<const service::World> LocalService::defaultWorld()
{
    static std::shared_ptr<const service::World> world
        = std::make_shared<service::World>(service::World::fromFile(sourcePath("service/world/default.json")));
    return world;
}

// Nothing is cached here, unlike defaultWorld(): each call reads the file again and builds its own
// world. The new accounts go after the shipped ones; if the file had no "accounts" array, the list
// would hold just the new ones.
std::shared_ptr<const service::World> LocalService::defaultWorldWith(const QJsonArray& accounts)
{
    QFile file(sourcePath("service/world/default.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the default world");
    auto document = QJsonDocument::fromJson(file.readAll()).object();
    auto list = document.value("accounts").toArray();
    for (const auto& account : accounts)
        list.append(account);
    document.insert("accounts", list);
    return std::make_shared<service::World>(
        service::World::fromJson(QJsonDocument(document).toJson(), "default.json with test accounts"));
}

const service::Credentials& LocalService::credentials()
{
    static const service::Credentials made = [] {
        // The build folder's password key (tests/CMakeLists.txt), else a fresh one.
        QFile key(QString::fromStdString(buildPath("tests/service-password.key")));
        if (key.open(QIODevice::ReadOnly))
            return service::Credentials::generate(key.readAll().toStdString());
        return service::Credentials::generate();
    }();
    return made;
}

void LocalService::trustThroughEnvironment()
{
    // Static, because the environment variable goes on naming a path in this folder after the call
    // has returned.
    static const TempDir folder;
    static std::once_flag once;
    std::call_once(once, [] {
        const QString file = folder.file("service.crt");
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write " + file.toStdString());
        out.write(QByteArray::fromStdString(credentials().certificatePem));
        // Closing writes out buffered bytes, so the file is complete before the variable points to
        // it.
        out.close();
        qputenv("BREVANO_WS_CA_FILE", file.toLocal8Bit());
    });
}

LocalService::LocalService()
    : LocalService(defaultWorld())
{
}

LocalService::LocalService(std::shared_ptr<const service::World> world, const std::string& picturesFolder)
{
    service::LocalService::Config config;
    config.world = std::move(world);
    config.picturesFolder = picturesFolder;
    config.credentials = credentials();
    // Test processes run side by side: bridges and game servers take free ports.
    config.freeRelayPorts = true;
    // Captures the shared pointer and not `this`, so the log outlives this object for as long as
    // the function exists.
    config.log = [log = log](const std::string& line) {
        std::lock_guard lock(log->mutex);
        log->lines.push_back(line);
    };
    local = std::make_unique<service::LocalService>(std::move(config));
    local->start();
}

LocalService::~LocalService() = default;

std::vector<std::string> LocalService::logLines() const
{
    std::lock_guard lock(log->mutex);
    return log->lines;
}

std::string LocalService::address() const
{
    return "127.0.0.1:" + std::to_string(port());
}

void LocalService::connect(libbrevano::API& api) const
{
    const char* hosts[] = { "127.0.0.1" };
    const std::uint16_t ports[] = { port() };
    api.web_service->set_endpoints__threadsafe(hosts, ports, 1);
    api.web_service->set_trusted_certificates__threadsafe(credentials().certificatePem);
}

} // namespace testsupport
