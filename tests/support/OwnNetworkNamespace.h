#pragma once

// For a test that needs a network namespace of its own (interfaces it makes, sockets tied to
// them): outside one, the test re-runs only itself under `unshare -rn` and reports that run's
// outcome; inside, it goes on.
//
//     TEST(Probe, LeavesThroughItsInterface)
//     {
//         RUN_IN_OWN_NETWORK_NAMESPACE();
//         ... // runs inside the namespace, as its root
//     }
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace testsupport {

struct NamespaceRun {
    bool inside = false;
    bool skipped = false;
    bool passed = false;
    std::string output;
};

inline NamespaceRun runInOwnNetworkNamespace()
{
    constexpr const char* marker = "BREVANO_TEST_IN_OWN_NETNS";
    NamespaceRun run;
    if (!qEnvironmentVariableIsEmpty(marker)) {
        run.inside = true;
        return run;
    }
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(marker), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("unshare"),
        { QStringLiteral("-rn"), QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_filter=%1.%2")
                .arg(QLatin1String(test->test_suite_name()), QLatin1String(test->name())) });
    if (!child.waitForStarted(testsupport::walkStepBoundMs)) {
        run.skipped = true;
        run.output = "network namespaces are refused here: unshare cannot run";
        return run;
    }
    // The whole test case inside: ctest's bound of the entry is the one that counts.
    if (!child.waitForFinished(120000)) {
        child.kill();
        child.waitForFinished(5000);
        run.output = "the run inside the namespace did not end";
        return run;
    }
    run.output = QString::fromLocal8Bit(child.readAll()).toStdString();
    if (run.output.rfind("unshare:", 0) == 0) {
        run.skipped = true;
        run.output = "network namespaces are refused here: " + run.output;
    } else if (run.output.find("[  SKIPPED ]") != std::string::npos) {
        run.skipped = true;
    }
    run.passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return run;
}

// Runs the system's "ip" tool with the arguments (inside the namespace): true when it succeeded.
inline bool ipCommand(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral("ip"), arguments);
    return run.waitForFinished(testsupport::walkStepBoundMs) && run.exitStatus() == QProcess::NormalExit
        && run.exitCode() == 0;
}

// A veth pair `name`/`peer`, both up, with `address` (a prefix) on `name`: an interface that is
// online but leads nowhere the test listens.
inline bool addVethPair(const QString& name, const QString& peer, const QString& address)
{
    return ipCommand({ QStringLiteral("link"), QStringLiteral("add"), name, QStringLiteral("type"),
               QStringLiteral("veth"), QStringLiteral("peer"), QStringLiteral("name"), peer })
        && ipCommand({ QStringLiteral("addr"), QStringLiteral("add"), address, QStringLiteral("dev"), name })
        && ipCommand({ QStringLiteral("link"), QStringLiteral("set"), name, QStringLiteral("up") })
        && ipCommand({ QStringLiteral("link"), QStringLiteral("set"), peer, QStringLiteral("up") });
}

} // namespace testsupport

#define RUN_IN_OWN_NETWORK_NAMESPACE()                                                                                 \
    do {                                                                                                               \
        const auto namespaceRun = testsupport::runInOwnNetworkNamespace();                                             \
        if (!namespaceRun.inside) {                                                                                    \
            if (namespaceRun.skipped)                                                                                  \
                GTEST_SKIP() << namespaceRun.output;                                                                   \
            EXPECT_TRUE(namespaceRun.passed) << namespaceRun.output;                                                   \
            return;                                                                                                    \
        }                                                                                                              \
    } while (0)
