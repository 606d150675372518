#include "app/autostart/AutostartSwitch.h"

#include "app/BrevanoApp.h"
#include "app/autostart/WindowsStartup.h"
#include "app/core/PostToMainThread.h"
#include "app/log/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include <exception>

namespace {

void showApplicationError(const QString& title, const QString& message)
{
    BrevanoApp* app = appInstance;
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        app->showError(title, message);
    else
        postToMainThread(app, [app, title, message] { app->showError(title, message); });
}

} // namespace

AutostartSwitch::Program AutostartSwitch::Program::ofThisProcess()
{
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    return { QCoreApplication::applicationName(), folder + QDir::separator() + QStringLiteral("brevano_autostart.exe"),
        QStringLiteral("--%1").arg(QStringLiteral("minimized")), folder };
}

AutostartSwitch::AutostartSwitch(ShowError showError, OpenTasks openTasks, Program program)
    : showError(showError ? std::move(showError) : ShowError(showApplicationError))
    , openTasks(openTasks ? std::move(openTasks) : OpenTasks([] { return std::make_unique<WindowsStartup>(); }))
    , program(std::move(program))
{
}

bool AutostartSwitch::isOn()
{
    if (const int known = cache.load(); known >= 0)
        return known == 1;
    bool on = false;
    try {
        on = openTasks()->taskExists(program.taskName.toStdWString());
    } catch (const std::exception& e) {
        // Not cached: the next read asks the library again.
        LOG(warning, makeFormat("[GeneralSettings] Cannot read autostart: %1%") % e.what());
        return false;
    }
    cache.store(on ? 1 : 0);
    LOG(debug, makeFormat("[GeneralSettings] autostart=%1%") % on);
    return on;
}

bool AutostartSwitch::set(bool on)
{
    try {
        auto tasks = openTasks();
        if (on)
            tasks->createTask(program.taskName.toStdWString(), program.executable.toStdWString(),
                program.argument.toStdWString(), program.workingDirectory.toStdWString());
        else
            tasks->deleteTask(program.taskName.toStdWString());
    } catch (const std::exception& e) {
        // The task may be gone (it is deleted before it is registered again): the next read asks.
        cache.store(-1);
        showError(QStringLiteral("Cannot modify startup"), QString::fromStdString(e.what()));
        return false;
    }
    cache.store(on ? 1 : 0);
    return on;
}
