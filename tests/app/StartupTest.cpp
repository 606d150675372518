// Runs the built program the way a user does and checks what it leaves behind.
#include "support/ClientProcess.h"

#include "app/core/LeavingThreads.h"
#include "app/core/Version.h"
#include "diagnostics/collector/Diagnostics.h"
#include "interfaces/system/SystemBus.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>

#include <atomic>
#include <csignal>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

using testsupport::TempDir;

namespace {

using testsupport::ClientRun;
using testsupport::prepareClient;

// Fixes the program name and fills in the two optional arguments. Runs that end by themselves,
// such as --version, leave ready out; the others pass a condition that shows the start has got far
// enough. A caller gives tmp when several runs must meet in one folder.
ClientRun runClient(
    const TempDir& dir, const QStringList& args, const std::function<bool()>& ready = {}, const QString& tmp = {})
{
    return testsupport::runClient("brevano", dir, args, ready, tmp);
}

// Returns the first matching line's index, or -1, also for an empty list. The pattern may match
// anywhere in a line unless it carries ^ or $, and it is a regular expression, so plain text with
// brackets or dots in it has to be escaped by the caller.
int indexOf(const QStringList& lines, const QString& pattern)
{
    const QRegularExpression re(pattern);
    for (int i = 0; i < lines.size(); ++i)
        if (re.match(lines[i]).hasMatch())
            return i;
    return -1;
}

} // namespace

TEST(Startup, VersionPrintsBuildLinesAndCreatesNothing)
{
    TempDir dir;
    const ClientRun run = runClient(dir, { "--version", "--logging" });
    EXPECT_EQ(run.exitCode, 0);
    // The output ends its last line with a newline too, so skipping empty parts keeps the count at
    // the lines really printed.
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Brevano v%1 %2").arg(build::version, build::configuration));
    EXPECT_TRUE(lines[1].startsWith("Build date: "));
    // --logging was given as well, so a missing log shows that the version is answered before any
    // log is opened.
    EXPECT_FALSE(QFile::exists(dir.file("client.log")));
}

TEST(Startup, MalformedOptionEndsWithParserMessage)
{
    TempDir dir;
    // The valid --logging stands before the malformed option, so the check for a missing log below
    // proves that nothing is acted on until the whole command line has parsed.
    const ClientRun run = runClient(dir, { "--logging", "--ws" });
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains("Failed to parse command-line arguments: ")) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("client.log")));
}

TEST(Startup, LoggingRunWritesHeaderInOrderAndShutsDown)
{
    TempDir dir;
    const QString logPath = dir.file("client.log");
    // The backend line is among the last the start writes. The line about exec returning comes
    // only with the shutdown, so the log is read again after the run has ended.
    const ClientRun run = runClient(dir, { "--logging", "--unregistered-flag" },
        [&] { return testsupport::readLines(logPath).join('\n').contains("RHI backend: "); });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QStringList lines = testsupport::readLines(logPath);
    // A time with milliseconds, then the opening bracket of the level. Levels are padded to five
    // characters, hence "Info " with a space but "Error" and "Debug" without.
    const QString prefix = R"(^\d\d:\d\d:\d\d\.\d\d\d \[)";
    // The crash handler error belongs to a normal run here, as no handler.exe lies beside the
    // built program. Its path is escaped because the dots in it would otherwise match any
    // character.
    const QStringList expectedOrder = {
        prefix + R"(Info \] Started: \d\d:\d\d:\d\d \d\d/\d\d/\d{4}$)",
        prefix + R"(Info \] Version: 5\.22\.1$)",
        prefix + R"(Info \] Executable: .*/brevano$)",
        prefix + R"(Info \] .+ \(.+\)$)",
        prefix + R"(Info \] Hardware concurrency: \d+$)",
        prefix + R"(Info \] Arguments: --logging --unregistered-flag $)",
        prefix + R"(Error\] Could not set up crash handler: Missing )"
            + QRegularExpression::escape(testsupport::builtProgram("handler.exe")) + "$",
        prefix + R"(Info \] libbrevano version: 4\.2\.1$)",
        prefix + R"(Info \] RHI backend: \w+$)",
        prefix + R"(Debug\] QApplication::exec returned$)",
    };
    int last = -1;
    for (const QString& pattern : expectedOrder) {
        // The search begins behind the previous match, so one line cannot serve two patterns,
        // while unrelated lines may stand between them.
        const int at = indexOf(lines.mid(last + 1), pattern);
        ASSERT_GE(at, 0) << "missing or out of order: " << pattern.toStdString() << "\n"
                         << lines.join('\n').toStdString();
        last += at + 1;
    }
    // The order check alone would accept lines before the header; this one demands that the log
    // opens with it.
    EXPECT_EQ(indexOf(lines, "Started: "), 0);
    EXPECT_EQ(indexOf(lines, "Could not determine"), -1) << "the root has its main and hud windows";
}

TEST(Startup, NoLogOptionWritesNoLog)
{
    TempDir dir;
    const QString appData = dir.file("config/Brevano");
    // This run leaves no log to poll, so the appearance of its settings folder serves as the sign
    // that it has started.
    const ClientRun run = runClient(dir, { "--log-to-console" }, [&] { return QDir(appData).exists(); });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(dir.file("client.log")));
}

// The program's last wait: the threads a pool ended are gone once it returns, and a thread that
// stays holds it no longer than its bound.
TEST(LeavingThreads, TheWaitEndsWithThePoolsThreadsAndAtItsBoundForOneThatStays)
{
    // A thread's last steps that take long, as a busy machine makes them.
    struct LeavesSlowly {
        // Destructors of thread_local objects run while their thread exits, after the task has
        // returned, so this stretches the thread's end and not the pool's work.
        ~LeavesSlowly() { std::this_thread::sleep_for(std::chrono::milliseconds(200)); }
    };
    {
        QThreadPool pool;
        for (int i = 0; i < 4; ++i)
            pool.start([] { thread_local LeavesSlowly last; });
        ASSERT_TRUE(pool.waitForDone());
    }
    // The 30 seconds are a ceiling and not a pause: the slow exits take about 200 ms. The check
    // that follows needs the threads gone as soon as the call returns.
    awaitLeavingThreads(std::chrono::seconds(30));
    EXPECT_FALSE(testsupport::threadNamed("Thread (pooled)"));

    std::atomic<bool> released = false;
    // From here to the join no ASSERT may be used: it would return from the test with the thread
    // still joinable, and destroying such a std::thread terminates the whole test program.
    std::thread stays([&released] {
        while (!released)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    const auto start = std::chrono::steady_clock::now();
    awaitLeavingThreads(std::chrono::milliseconds(50));
    // Proves that the wait noticed the remaining thread: had it overlooked it, the call would have
    // returned at once instead of using up its 50 ms.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
    // Must come before the join, which would otherwise wait forever on the loop above.
    released = true;
    stays.join();
}

// Where no system bus listens, no part of the client tries one (see missingSystemBus): its
// window shown, the client has no bus thread.
TEST(Startup, WithoutASystemBusTheClientStartsNoBusThread)
{
    if (missingSystemBus().isEmpty())
        GTEST_SKIP() << "this machine has a system bus";
    TempDir dir;
    const QString logPath = dir.file("client.log");
    // The process is driven directly rather than through runClient, because its threads have to be
    // looked at while it is still running.
    QProcess client;
    prepareClient(client, dir);
    client.start(testsupport::builtProgram("brevano"), { "--logging" });
    ASSERT_TRUE(client.waitForStarted());
    // Linux keeps one folder per thread here. The process number is valid only once the client has
    // started, so this follows waitForStarted.
    const QString tasks = QStringLiteral("/proc/%1/task").arg(client.processId());
    const auto threadNames = [&] {
        QStringList names;
        // The kernel ends comm with a newline, which must be trimmed for the names to compare
        // equal. It also cuts names to 15 characters, exactly the length of "QDBusConnection", so
        // that name is searched for in full.
        for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            names << QString::fromUtf8(testsupport::readFile(tasks + '/' + task + QStringLiteral("/comm")).trimmed());
        return names;
    };
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return testsupport::readLines(logPath).join('\n').contains("RHI backend: "); }));
    EXPECT_FALSE(threadNames().contains("QDBusConnection")) << threadNames().join(", ").toStdString();
    client.terminate();
    EXPECT_TRUE(client.waitForFinished(testsupport::walkStepBoundMs));
    EXPECT_EQ(client.exitCode(), 0) << client.readAllStandardError().toStdString();
}

// The screens' info lines reach the terminal only with a log. A termination is taken once the
// event loop runs, so each run has made its windows (and written their lines) before it ends.
TEST(Startup, TheScreensInfoLinesReachTheTerminalOnlyWithALog)
{
    const struct {
        QStringList args;
        bool printed;
    } cases[] = {
        { { "--logging" }, true },
        { {}, false },
        { { "--log-to-console" }, false },
    };
    for (const auto& c : cases) {
        TempDir dir;
        const QString appData = dir.file("config/Brevano");
        // Two of the three cases write no log, so all of them wait for the settings folder instead
        // of a log line.
        const ClientRun run = runClient(dir, c.args, [&] { return QDir(appData).exists(); });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.err.contains("[Onboarding] page 1 of 3"), c.printed) << c.args.join(' ').toStdString() << "\n"
                                                                           << run.err.toStdString();
    }
}

TEST(Startup, DiagnosticsStreamsTheStartReportsAndTheLogToTheCollector)
{
    // A collector on loopback: greets, then keeps what the client sends.
    QTcpServer collector;
    // Without a port given, the system picks a free one; serverPort() passes it to the client
    // below, so parallel runs do not collide.
    ASSERT_TRUE(collector.listen(QHostAddress::LocalHost));
    QByteArray received;
    // These handlers run on the test's own event loop, so the greeting goes out and data comes in
    // only while that loop is being served. The bytes are appended because TCP may deliver a
    // report split over several reads.
    QObject::connect(&collector, &QTcpServer::newConnection, [&] {
        QTcpSocket* socket = collector.nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::readyRead, [&received, socket] { received += socket->readAll(); });
        socket->write(QByteArray(Diagnostics::protocolIdentifier().c_str()) + " v1\n");
    });
    TempDir dir;
    QProcess p;
    testsupport::prepareClient(p, dir);
    p.start(testsupport::builtProgram("brevano"),
        { QStringLiteral("--diagnostics=127.0.0.1:%1").arg(collector.serverPort()) });
    ASSERT_TRUE(p.waitForStarted());
    // The result is kept and checked only after the client has been ended, so a stream that never
    // completes still gets an orderly shutdown first. The client's "OK" must open the stream; the
    // reports after it may come in any order.
    const bool streamed = testsupport::waitUntil([&] {
        return received.startsWith("OK\n") && received.contains("|start|{") && received.contains("|network_adapters|[")
            && received.contains("|log|I|Version: ") && received.contains("|redir_drivers|{");
    });
    p.terminate(); // signals only a running child: a finished one has no number, and 0 is the whole group
    EXPECT_TRUE(p.waitForFinished(testsupport::walkStepBoundMs));
    EXPECT_TRUE(streamed) << received.left(2000).toStdString();
    EXPECT_TRUE(received.contains(QByteArray("\"version\":\"") + build::version + "\""));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(dir.file("client.log"))) << "the collector is no file log";
}

TEST(Startup, ARefusedPriorityRaiseIsLoggedAsAnErrorAndTheStartGoesOn)
{
    TempDir dir;
    const QString logPath = dir.file("client.log");
    const QString client = testsupport::builtProgram("brevano");
    QProcess p;
    testsupport::prepareClient(p, dir);
    if (::geteuid() == 0) {
        // Root may raise priorities unless it gives that right up for the client.
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            GTEST_SKIP() << "setpriv is needed to start the client without the right to raise priorities";
        // For root, a program's capabilities at exec are limited by the bounding set, so removing
        // sys_nice there takes the right from the client. setpriv replaces itself with the client,
        // so terminate() below reaches the client and not a wrapper.
        p.start(setpriv, { "--bounding-set", "-sys_nice", client, "--logging" });
    } else {
        // RLIMIT_NICE is counted as 20 minus the lowest nice value allowed: 30 permits down to
        // -10, and 40 the full range down to -20. With that range open no raise would be refused,
        // and there would be nothing to test.
        rlimit nice {};
        if (::getrlimit(RLIMIT_NICE, &nice) == 0 && (nice.rlim_cur == RLIM_INFINITY || nice.rlim_cur >= 40))
            GTEST_SKIP() << "this user may raise priorities";
        p.start(client, { "--logging" });
    }
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return testsupport::readLines(logPath).join('\n').contains("RHI backend: "); }));
    p.terminate();
    EXPECT_TRUE(p.waitForFinished(testsupport::walkStepBoundMs));
    EXPECT_EQ(p.exitCode(), 0);
    const QStringList lines = testsupport::readLines(logPath);
    EXPECT_GE(indexOf(lines, R"(\[Error\] Failed to increase process priority \(error \d+\)$)"), 0)
        << lines.join('\n').toStdString();
}

// The second start comes without a runtime folder (as from ssh, su or cron) while the first has
// one: both use the one storage.db, so the second still only hands over.
TEST(Startup, SecondInstanceHandsOverAndAStaleLockIsRecovered)
{
    // All three starts get the shared folder, where they can find each other, but each has a
    // folder of its own, so a log line tells which instance wrote it.
    TempDir shared, firstDir, secondDir, thirdDir;
    const QString firstLog = firstDir.file("client.log");
    QProcess first;
    prepareClient(first, firstDir, shared.path());
    first.start(testsupport::builtProgram("brevano"), { "--logging" });
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return testsupport::readLines(firstLog).join('\n').contains("RHI backend: "); }));

    QProcess second;
    prepareClient(second, secondDir, shared.path());
    // Taken after prepareClient so that its settings are kept and just the one variable is
    // dropped; it has to be set back before start() to have effect.
    auto withoutRuntimeFolder = second.processEnvironment();
    withoutRuntimeFolder.remove("XDG_RUNTIME_DIR");
    second.setProcessEnvironment(withoutRuntimeFolder);
    second.start(testsupport::builtProgram("brevano"), { "--logging" });
    // Nothing terminates the second client: it has to end by itself once it has handed over.
    ASSERT_TRUE(second.waitForFinished(testsupport::walkStepBoundMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    // It was started with --logging too, so the missing log shows that it left before opening one.
    EXPECT_FALSE(QFile::exists(secondDir.file("client.log")));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return testsupport::readLines(firstLog).join('\n').contains("Main window requested by another instance");
    }));

    first.kill(); // no orderly shutdown: the lock must not outlive the process
    // The system frees the lock when the process is gone, so the third start must not begin before
    // that, or it could still find the lock held.
    first.waitForFinished();
    const QString thirdLog = thirdDir.file("client.log");
    // Its log can show the backend line only if it became the running instance, since a start that
    // hands over writes no log, as the second one showed.
    const ClientRun third = runClient(
        thirdDir, { "--logging" },
        [&] { return testsupport::readLines(thirdLog).join('\n').contains("RHI backend: "); }, shared.path());
    EXPECT_EQ(third.exitCode, 0);
}

TEST(Startup, TheClientRuntimeStartsAndATerminationWindsItDownWithoutARestart)
{
    TempDir dir;
    const QString logPath = dir.file("client.log");
    // The first client start has run once the traffic shaper is made.
    const ClientRun run = runClient(dir, { "--logging" },
        [&] { return testsupport::readLines(logPath).join('\n').contains("[TrafficShaper] Enabled="); });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QStringList lines = testsupport::readLines(logPath);
    // The patterns include the level bracket and the line's end, so a message that merely contains
    // one of these words does not match. Other lines may come between the steps.
    const QStringList expectedOrder = {
        R"(\[Debug\] About to quit$)",
        R"(\[Debug\] App status: do_logout$)",
        R"(\[Debug\] Logout$)",
        R"(\[Debug\] App status: logout$)",
        R"(\[Debug\] \[ClientBase\] Join$)",
        R"(\[Debug\] QApplication::exec returned$)",
    };
    int last = -1;
    for (const QString& pattern : expectedOrder) {
        const int at = indexOf(lines.mid(last + 1), pattern);
        ASSERT_GE(at, 0) << "missing or out of order: " << pattern.toStdString() << "\n"
                         << lines.join('\n').toStdString();
        last += at + 1;
    }
    // The quit did not come through the close request: no new runtime on the way out.
    EXPECT_EQ(indexOf(lines, "App status: started"), -1);
    // The brackets are escaped because the pattern is a regular expression: unescaped they would
    // form a group, the real message would not match, and this check for absence would pass
    // whatever the log held.
    EXPECT_EQ(indexOf(lines, "Stopping client base \\(main\\)"), -1) << "already stopped by the wind-down";
}

TEST(Startup, CrashReportingStartsTheHandlerNextToTheProgramWhateverTheWorkingFolder)
{
    TempDir dir;
    const QString program = dir.file("program");
    ASSERT_TRUE(QDir().mkpath(program));
    // A copy lets the stub stand beside the program as handler.exe without adding it to the build
    // folder, where the logging test expects it to be missing.
    ASSERT_TRUE(QFile::copy(testsupport::builtProgram("brevano"), program + "/brevano"));
    ASSERT_TRUE(QFile::copy(testsupport::builtProgram(QStringLiteral("crash_handler_stub")), program + "/handler.exe"));
    // The built programs find their libraries relative to themselves, as an installed one does.
    const QString libraries = QFileInfo(testsupport::builtProgram("brevano")).absolutePath() + "/../lib";
    // The link lies next to the program folder, so ../lib seen from the copied program leads to
    // the built libraries. The canonical path is absolute, as a relative target would be resolved
    // from the link's own place.
    ASSERT_TRUE(QFile::link(QDir(libraries).canonicalPath(), dir.file("lib")));
    const QString logPath = dir.file("client.log");
    QProcess p;
    prepareClient(p, dir);
    p.start(program + "/brevano", { "--logging" });
    ASSERT_TRUE(p.waitForStarted());
    EXPECT_TRUE(
        testsupport::waitUntil([&] { return testsupport::readLines(logPath).join('\n').contains("RHI backend: "); }));
    p.terminate();
    EXPECT_TRUE(p.waitForFinished(testsupport::walkStepBoundMs));
    EXPECT_EQ(p.exitCode(), 0);

    const QStringList log = testsupport::readLines(logPath);
    EXPECT_EQ(indexOf(log, "Could not set up crash handler"), -1) << log.join('\n').toStdString();
    const QString database = dir.file("config/Brevano/crashpad");
    const QStringList record = testsupport::readLines(database + "/handler-record");
    // The working folder is the parent of the program's folder, so the handler was found by the
    // program's location and not by the folder the client was started in.
    EXPECT_TRUE(record.contains("cwd=" + dir.path()));
    // contains() on a list compares whole lines, so each argument must match to its last
    // character; their order and any further arguments are left open.
    for (const QString& argument : { "--database=" + database, "--metrics-dir=" + database,
             QStringLiteral("--annotation=client_version=%1").arg(build::version),
             QStringLiteral("--annotation=libbrevano_version=4.2.1"), QStringLiteral("--annotation=product=Brevano"),
             QStringLiteral("--no-rate-limit") })
        EXPECT_TRUE(record.contains("arg=" + argument)) << argument.toStdString() << "\n"
                                                        << record.join('\n').toStdString();
}
