// The program brevano-service as scripts/run starts it.
#include "support/LocalService.h"
#include "support/TestSupport.h"

#include <libbrevano/api.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>

using testsupport::TempDir;
using testsupport::writeFile;

namespace {

// Runs brevano-service as a separate process and judges it from outside: its exit code, its
// standard error, the files it writes and the answers it gives over TLS. The fixture fills a
// temporary folder with the certificate, its key and the password key, which the tests pass as
// --credentials. Bad arguments are run to the program's end. The serving tests wait for the port
// file to have content before they connect or read it, because that file tells them the port. They
// then terminate the process and expect exit code 0.
class ServiceProgramTest : public testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test body, so no test starts the program on a
    // half-filled credentials folder.
    void SetUp() override
    {
        const auto& c = testsupport::LocalService::credentials();
        ASSERT_TRUE(writeFile(dir.file("tls.crt"), QByteArray::fromStdString(c.certificatePem)));
        ASSERT_TRUE(writeFile(dir.file("tls.key"), QByteArray::fromStdString(c.privateKeyPem)));
        ASSERT_TRUE(writeFile(dir.file("password.key"), QByteArray::fromStdString(c.passwordKeyPem)));
    }

    // Runs the program to its end; returns its exit code and standard error.
    std::pair<int, QString> runToEnd(const QStringList& args)
    {
        QProcess process;
        process.start(testsupport::builtProgram("brevano-service"), args);
        // EXPECT, because GoogleTest's ASSERT macros return without a value and so do not compile
        // in a function that returns one.
        EXPECT_TRUE(process.waitForFinished(30'000));
        return { process.exitCode(), QString::fromUtf8(process.readAllStandardError()) };
    }

    // GoogleTest builds a new fixture object for each test, so port and log files of one test are
    // not seen by the next.
    TempDir dir;
    const QString world = testsupport::sourcePath("service/world/default.json");
};

} // namespace

TEST_F(ServiceProgramTest, RefusesBadInputWithAClearMessage)
{
    // The id is a string where a number is wanted; the message must name the place as apps[0].id,
    // index included.
    ASSERT_TRUE(writeFile(dir.file("bad.json"), R"({"apps": [{"id": "x", "name": "a"}]})"));
    struct Case {
        QStringList args;
        QString message;
    };
    // One fault per row, the other arguments being usable. The port 70000 lies above 65535, the
    // highest a TCP port can be. The expected text may be any part of standard error, as the check
    // uses contains.
    const Case cases[] = {
        { { "--world", dir.file("bad.json"), "--credentials", dir.path() },
            "brevano-service: bad.json: apps[0].id: expected an integer" },
        { { "--world", world, "--credentials", dir.file("missing") }, "brevano-service: Cannot read the certificate" },
        { { "--world", world, "--credentials", dir.path(), "--address", "192.0.2.1" },
            "only loopback addresses are served" },
        { { "--world", world, "--credentials", dir.path(), "--port", "70000" }, "--port: expected a number" },
        { { "--world", world }, "Both --world and --credentials are required" },
    };
    for (const auto& c : cases) {
        const auto [code, error] = runToEnd(c.args);
        EXPECT_EQ(code, 1) << c.args.join(' ').toStdString();
        EXPECT_TRUE(error.contains(c.message)) << error.toStdString();
    }
}

TEST_F(ServiceProgramTest, ServesUntilTerminated)
{
    QProcess process;
    process.start(testsupport::builtProgram("brevano-service"),
        { "--world", world, "--credentials", dir.path(), "--port-file", dir.file("port"), "--quiet" });
    ASSERT_TRUE(process.waitForStarted());
    // Waits for content, not for the file to exist, as a file just created can still be empty.
    ASSERT_TRUE(testsupport::waitUntil([&] { return QFile(dir.file("port")).size() > 0; }));
    const auto lines = testsupport::readLines(dir.file("port"));
    ASSERT_EQ(lines.size(), 1);
    const auto port = static_cast<std::uint16_t>(lines.front().toUInt());

    auto io = std::make_shared<boost::asio::io_context>();
    // No thread runs this io_context; the ping below hands its result straight back to the caller.
    auto api = std::make_shared<libbrevano::API>(io);
    const char* hosts[] = { "127.0.0.1" };
    const std::uint16_t ports[] = { port };
    api->web_service->set_endpoints__threadsafe(hosts, ports, 1);
    // The service shows this same certificate, so without trusting it the TLS handshake would fail
    // and the ping would rank no endpoint.
    api->web_service->set_trusted_certificates__threadsafe(testsupport::LocalService::credentials().certificatePem);
    EXPECT_EQ(api->web_service->ping_webservices_and_sort_by_ping__threadsafe().size(), 1u);

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30'000));
    // On Unix terminate() sends SIGTERM. A process that dies of the signal is reported as
    // CrashExit, so NormalExit shows that the program caught it and ended by itself.
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

// With a log file, as scripts/run starts it, the terminal gets one line, that the service is up
// and where its log is; the log file holds the start-up's lines (the web service, every bridge)
// and those of the requests.
TEST_F(ServiceProgramTest, WithALogFileTheTerminalSaysOnlyThatItIsUp)
{
    QProcess process;
    const QString log = dir.file("service.log");
    process.start(testsupport::builtProgram("brevano-service"),
        { "--world", world, "--credentials", dir.path(), "--port-file", dir.file("port"), "--log-file", log });
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(testsupport::waitUntil([&] { return QFile(dir.file("port")).size() > 0; }));
    const QString port = testsupport::readLines(dir.file("port")).value(0);
    // The line comes once the port file is written.
    QString terminal;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        // Each read empties the process's buffer and may bring part of a line, so the pieces are
        // added up until a newline is there.
        terminal += QString::fromUtf8(process.readAllStandardError());
        return terminal.contains('\n');
    }));
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30'000));
    EXPECT_EQ(process.exitCode(), 0);
    // Picks up what was printed during the shutdown too, so the exact comparison below fails on
    // any extra line.
    terminal += QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(terminal, "brevano-service: up on https://127.0.0.1:" + port + "; its log: " + log + "\n");
    const QStringList lines = testsupport::readLines(log);
    EXPECT_TRUE(lines.contains("brevano-service: [HttpsServer] Listening on 127.0.0.1:" + port))
        << lines.join('\n').toStdString();
    // The bridge's number and address vary, so a pattern is matched; one such line is enough.
    EXPECT_FALSE(lines.filter(QRegularExpression(R"(^brevano-service: \[Bridge #\d+\] Relaying on )")).isEmpty())
        << lines.join('\n').toStdString();
}

TEST_F(ServiceProgramTest, ServesTheSpeedTestWhenAsked)
{
    QProcess process;
    process.start(testsupport::builtProgram("brevano-service"),
        { "--world", world, "--credentials", dir.path(), "--port-file", dir.file("port"), "--speedtest-port-file",
            dir.file("speedtest"), "--quiet" });
    ASSERT_TRUE(process.waitForStarted());
    ASSERT_TRUE(testsupport::waitUntil([&] { return QFile(dir.file("port")).size() > 0; }));
    // Written before the web service's port file.
    const auto lines = testsupport::readLines(dir.file("speedtest"));
    ASSERT_EQ(lines.size(), 1);
    // Over TLS, with the service's own certificate.
    QSslSocket socket;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(
        QSslCertificate::fromData(QByteArray::fromStdString(testsupport::LocalService::credentials().certificatePem)));
    socket.setSslConfiguration(tls);
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(lines.front().toUInt()));
    ASSERT_TRUE(socket.waitForEncrypted(10'000)) << socket.errorString().toStdString();
    socket.write("GET /speedtest/config.xml?x=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    // The request asks for Connection: close, so the answer ends when the service disconnects.
    // Bytes that came with the disconnect stay buffered after the state has changed, hence the
    // last read after the loop.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10'000))
        answer += socket.readAll();
    answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("isp=\"Brevano local service\"")) << answer.toStdString();

    process.terminate();
    ASSERT_TRUE(process.waitForFinished(30'000));
    EXPECT_EQ(process.exitCode(), 0);
}
