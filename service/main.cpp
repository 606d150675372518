// brevano-service: the Brevano service on this machine's loopback, for the client to sign in to.
#include "service/LocalService.h"
#include "service/RelayNetwork.h"
#include "service/SpeedtestServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>

namespace {

std::string readFile(const QString& path, const char* what)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("Cannot read the ") + what + " " + path.toStdString() + ": "
            + file.errorString().toStdString());
    return file.readAll().toStdString();
}

void quitOnSignal(int)
{
    QCoreApplication::quit();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) < 0 || !file.commit())
        throw std::runtime_error("Cannot write the file " + path.toStdString());
}

// The world's game servers alone, in a process of their own: a service that ends leaves them
// answering, as a real game's servers go on without the service.
int runGameServers(QCoreApplication& app, const QString& worldFile, const QString& readyFile,
    const std::function<void(const std::string&)>& log)
{
    const auto world = std::make_shared<service::World>(service::World::fromFile(worldFile));
    service::RelayNetwork::Config config;
    config.plan = std::shared_ptr<const service::NetworkPlan>(world, &world->network());
    config.bridges = false;
    config.log = log;
    service::RelayNetwork servers(std::move(config));
    servers.start();
    if (!readyFile.isEmpty())
        writeFile(readyFile, "listening\n");
    if (log)
        log(std::to_string(world->network().gameServers.size()) + " game servers listen");
    std::signal(SIGTERM, quitOnSignal);
    std::signal(SIGINT, quitOnSignal);
    const int code = app.exec();
    servers.stop();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("brevano-service");

    QCommandLineParser parser;
    parser.setApplicationDescription("The Brevano service on loopback, for the local client.");
    parser.addHelpOption();
    const QCommandLineOption world("world", "World file (JSON).", "file");
    const QCommandLineOption credentials(
        "credentials", "Folder with tls.crt, tls.key and password.key (made by scripts/setup).", "folder");
    const QCommandLineOption address("address", "Loopback address to listen on.", "address", "127.0.0.1");
    const QCommandLineOption port("port", "Port of the web service; 0 picks a free one.", "port", "0");
    const QCommandLineOption portFile(
        "port-file", "Write the web service's port into this file once listening.", "file");
    const QCommandLineOption speedtestPortFile("speedtest-port-file",
        "Also serve the speed test (HTTPS with the same certificate, same address) and write its port into this file.",
        "file");
    const QCommandLineOption speedtestPort(
        "speedtest-port", "Port of the speed test (with --speedtest-port-file); 0 picks a free one.", "port", "0");
    const QCommandLineOption alertsFile("alerts-file",
        "Serve the alerts of this file (a JSON list of {\"time\": <seconds>, \"script\": <text>}), read again at "
        "each poll: an entry added while the client runs reaches it.",
        "file");
    const QCommandLineOption gameServers("game-servers",
        "Play only the world's game servers (no web service, no bridges), for a process of their own; with "
        "--port-file, that file says \"listening\" once they do.");
    const QCommandLineOption withoutGameServers(
        "without-game-servers", "Leave the world's game servers to a process of their own (--game-servers).");
    const QCommandLineOption sessionsFile("sessions-file",
        "Keep the sign-ins in this file (a hash of each session's token, readable by this user only), so that the "
        "service started again on it honours them.",
        "file");
    const QCommandLineOption quiet("quiet", "Log nothing.");
    const QCommandLineOption logFile("log-file",
        "Write the log into this file (emptied at start) instead of standard error, which then says only that the "
        "service is up.",
        "file");
    parser.addOptions({ world, credentials, address, port, portFile, speedtestPortFile, speedtestPort, alertsFile,
        gameServers, withoutGameServers, sessionsFile, quiet, logFile });
    parser.process(app);

    try {
        if (parser.isSet(gameServers)) {
            if (!parser.isSet(world))
                throw std::runtime_error("--game-servers plays the game servers of a --world (see --help)");
            const auto line = parser.isSet(quiet)
                ? std::function<void(const std::string&)>()
                : [](const std::string& text) { std::fprintf(stderr, "brevano-service: %s\n", text.c_str()); };
            return runGameServers(app, parser.value(world), parser.value(portFile), line);
        }
        if (!parser.isSet(world) || !parser.isSet(credentials))
            throw std::runtime_error("Both --world and --credentials are required (see --help)");
        const auto portOf = [&parser](const QCommandLineOption& option, const char* name) {
            bool portOk = false;
            const uint number = parser.value(option).toUInt(&portOk);
            if (!portOk || number > 65535)
                throw std::runtime_error(std::string(name) + ": expected a number from 0 to 65535, found "
                    + parser.value(option).toStdString());
            return static_cast<std::uint16_t>(number);
        };
        const std::uint16_t portNumber = portOf(port, "--port");
        const std::uint16_t speedtestPortNumber = portOf(speedtestPort, "--speedtest-port");

        service::LocalService::Config config;
        config.world = std::make_shared<service::World>(service::World::fromFile(parser.value(world)));
        // The games' pictures lie beside the world files (service/world/pictures).
        config.picturesFolder = QFileInfo(parser.value(world)).dir().filePath(QStringLiteral("pictures")).toStdString();
        const QString folder = parser.value(credentials) + "/";
        config.credentials.certificatePem = readFile(folder + "tls.crt", "certificate");
        config.credentials.privateKeyPem = readFile(folder + "tls.key", "TLS key");
        config.credentials.passwordKeyPem = readFile(folder + "password.key", "password key");
        config.address = parser.value(address).toStdString();
        config.port = portNumber;
        config.gameServers = !parser.isSet(withoutGameServers);
        config.sessionsFile = QFile::encodeName(parser.value(sessionsFile)).toStdString();
        // The log's lines: each whole, from any of the service's threads.
        std::FILE* log = stderr;
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> logOwned(nullptr, &std::fclose);
        if (parser.isSet(logFile) && !parser.isSet(quiet)) {
            logOwned.reset(std::fopen(QFile::encodeName(parser.value(logFile)).constData(), "w"));
            if (!logOwned)
                throw std::runtime_error("Cannot write the log file " + parser.value(logFile).toStdString());
            log = logOwned.get();
        }
        if (!parser.isSet(quiet))
            config.log = [log](const std::string& line) {
                std::fprintf(log, "brevano-service: %s\n", line.c_str());
                std::fflush(log);
            };

        const service::Credentials tls = config.credentials;
        service::LocalService localService(std::move(config));
        if (parser.isSet(alertsFile))
            localService.alerts().readFrom(parser.value(alertsFile).toStdString());
        localService.start();
        // Serving before the web service's port file is written: a reader of that file finds both.
        std::unique_ptr<service::SpeedtestServer> speedtest;
        if (parser.isSet(speedtestPortFile)) {
            speedtest = std::make_unique<service::SpeedtestServer>(tls, parser.value(address).toStdString());
            const std::uint16_t servedPort = speedtest->start(speedtestPortNumber);
            writeFile(parser.value(speedtestPortFile), QByteArray::number(servedPort) + "\n");
        }
        if (parser.isSet(portFile))
            writeFile(parser.value(portFile), QByteArray::number(localService.port()) + "\n");
        // The one line for the terminal of a run whose log goes to its file.
        if (logOwned)
            std::fprintf(stderr, "brevano-service: up on https://%s:%u; its log: %s\n",
                parser.value(address).toUtf8().constData(), unsigned(localService.port()),
                QFile::encodeName(parser.value(logFile)).constData());
        std::signal(SIGTERM, quitOnSignal);
        std::signal(SIGINT, quitOnSignal);
        const int code = app.exec();
        localService.stop();
        return code;
    } catch (const std::exception& e) {
        std::cerr << "brevano-service: " << e.what() << std::endl;
        return 1;
    }
}
