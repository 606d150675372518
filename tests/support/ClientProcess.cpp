#include "support/ClientProcess.h"

#include <gtest/gtest.h>

#include <csignal>

namespace testsupport {

QProcessEnvironment clientEnvironment(const TempDir& dir, const QString& tmp)
{
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString shared = tmp.isEmpty() ? dir.path() : tmp;
    env.insert("XDG_CONFIG_HOME", shared + "/config");
    env.insert("XDG_RUNTIME_DIR", shared);
    env.insert("TMPDIR", shared);
    return env;
}

void prepareClient(QProcess& process, const TempDir& dir, const QString& tmp)
{
    process.setWorkingDirectory(dir.path());
    process.setProcessEnvironment(clientEnvironment(dir, tmp));
}

ClientRun runClient(const QString& program, const TempDir& dir, const QStringList& args,
    const std::function<bool()>& ready, const QString& tmp)
{
    QProcess p;
    prepareClient(p, dir, tmp);
    p.start(builtProgram(program), args);
    EXPECT_TRUE(p.waitForStarted());
    if (ready) {
        EXPECT_TRUE(waitUntil(ready));
        p.terminate(); // signals only a running child: a finished one has no number, and 0 is the whole group
    }
    EXPECT_TRUE(p.waitForFinished(testsupport::walkStepBoundMs));
    return { p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError()) };
}

} // namespace testsupport
