// The network interface the analyzer's tour steps need, made in the run's own namespace.
#include "TourInterface.h"

#include "TourScreens.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace tour {

namespace {

// Ends the process when the application quits, before its QProcess goes with the application.
void endAtQuit(QProcess* process)
{
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process, [process] {
        if (process->state() == QProcess::NotRunning)
            return;
        process->kill();
        process->waitForFinished(5000);
    });
}

} // namespace

// The analyzer's interface in the run's own network namespace: one end of a veth pair
// whose other end lives in a child namespace of the run's that plays the gateway (10.77.0.1) and
// holds Google's and Cloudflare's first addresses, with a listener on Google's port 443 where the
// interface model's probe judges the interface online. Every ping and probe is answered in there;
// outside the run's namespace nothing is changed. It stays for the rest of the tour (an interface
// that vanished would leave the window's no-internet notice on every later screen); the child
// namespace's processes are ended as the driver quits (left running, Qt warned of each at the end).
void tourAddMonitoredInterface()
{
    static bool made = false;
    if (made)
        return;
    made = true;
    if (qgetenv("BREVANO_RUN_MODE") != "namespace")
        return tourSay("not in the run's network namespace: the analyzer has no interface");
    const auto run = [](const QString& program, const QStringList& arguments) {
        if (QProcess::execute(program, arguments) != 0)
            tourSay((program + ' ' + arguments.join(' ')).toStdString() + " failed");
    };
    auto* holder = new QProcess(QCoreApplication::instance());
    endAtQuit(holder);
    holder->start(QStringLiteral("unshare"), { "--net", "--", "sleep", "3600" });
    if (!holder->waitForStarted(3000))
        return tourSay("the gateway's namespace could not be made");
    QThread::msleep(300);
    const QString child = QString::number(holder->processId());
    const QString ip = QStringLiteral("ip");
    run(ip, { "link", "add", "brvmon0", "type", "veth", "peer", "name", "brvgw0", "netns", child });
    run(ip, { "addr", "add", "10.77.0.2/24", "dev", "brvmon0" });
    run(ip, { "link", "set", "brvmon0", "up" });
    run(ip, { "route", "add", "default", "via", "10.77.0.1", "dev", "brvmon0" });
    const QString inside = QStringLiteral("nsenter");
    const QStringList enter { "-t", child, "-n", "--", "ip" };
    for (const QStringList& command : QList<QStringList> { { "link", "set", "lo", "up" },
             { "addr", "add", "10.77.0.1/24", "dev", "brvgw0" }, { "link", "set", "brvgw0", "up" },
             { "addr", "add", "8.8.8.8/32", "dev", "lo" }, { "addr", "add", "1.1.1.1/32", "dev", "lo" } })
        run(inside, enter + command);
    auto* listener = new QProcess(QCoreApplication::instance());
    endAtQuit(listener);
    listener->setStandardOutputFile(QProcess::nullDevice());
    listener->setStandardErrorFile(QProcess::nullDevice());
    listener->start(inside, { "-t", child, "-n", "--", "python3", "-m", "http.server", "443", "--bind", "8.8.8.8" });
    if (!listener->waitForStarted(3000))
        tourSay("no listener on 8.8.8.8:443");
}

} // namespace tour
