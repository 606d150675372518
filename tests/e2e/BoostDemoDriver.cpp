// The client's start-up exactly as main runs it, which then signs in and boosts the demo game by
// itself: for checking the demo namespace by hand (BREVANO_CLIENT of scripts/run) while no screen
// of the client signs in. Once the client runtime runs it signs in as the local service's demo
// account (BREVANO_DEMO_EMAIL, BREVANO_DEMO_PASSWORD), starts the network map, and when the client
// is running picks the demo game's first region, turns the game on and starts the proxy (with
// BREVANO_DEMO_STAY_HOME=1 it stays at home, signed in, and prints "at home"; with
// BREVANO_DEMO_LIBRARY_AFTER=<seconds> as well, it then opens the games library as a click on the
// sidebar does and prints "in the library"; with BREVANO_DEMO_DETAILS=1 it opens, once the game is
// boosted and its connection listed, the connection page and that connection's details with their
// ping chart, as clicks do, and prints "on the connection's details"). Each step is printed.
#include "account/LoginController.h"
#include "app/BrevanoApp.h"
#include "app/core/AppStatus.h"
#include "app/services/NetworkMapController.h"
#include "app/startup/Startup.h"
#include "catalogue/App.h"
#include "catalogue/AppsRegistry.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <iostream>

namespace {

constexpr int kDemoGameId = 150;
constexpr int kDemoRegionId = 1;

void say(const std::string& line)
{
    std::cout << "demo-driver: " << line << std::endl;
}

QString fromEnvironment(const char* name, const char* otherwise)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QString::fromLatin1(otherwise);
}

QQuickItem* findItem(QQuickItem* item, const QString& objectName)
{
    if (!item || item->objectName() == objectName)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

// The memory bench's second screen: the games library, opened through the sidebar's entry.
void openLibraryLater()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("BREVANO_DEMO_LIBRARY_AFTER", &ok);
    if (!ok || seconds <= 0)
        return;
    QTimer::singleShot(seconds * 1000, [] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            QQuickItem* entry
                = quick ? findItem(quick->contentItem(), QStringLiteral("sidebarEntry_library")) : nullptr;
            if (entry && QMetaObject::invokeMethod(entry, "clicked")) {
                say("in the library");
                return;
            }
        }
        say("found no library entry in the sidebar");
    });
}

// The soak bench's watched game: the connection page, then the first connection's details, once
// the list shows one (a minute at most).
void openConnectionDetailsWhenListed()
{
    if (qEnvironmentVariableIntValue("BREVANO_DEMO_DETAILS") != 1)
        return;
    auto* poll = new QTimer(QCoreApplication::instance());
    auto looks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, looks] {
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            auto* quick = qobject_cast<QQuickWindow*>(window);
            QQuickItem* root = quick ? quick->contentItem() : nullptr;
            if (QQuickItem* row = findItem(root, QStringLiteral("connectionCell_0_0"))) {
                poll->stop();
                row->setProperty("details", true);
                QMetaObject::invokeMethod(row, "clicked");
                say("on the connection's details");
                return;
            }
            if (*looks == 0)
                if (QQuickItem* entry = findItem(root, QStringLiteral("sidebarEntry_connections")))
                    QMetaObject::invokeMethod(entry, "clicked");
        }
        if (++*looks > 300) {
            poll->stop();
            say("found no connection to open");
        }
    });
    poll->start(200);
}

void boostWhenRunning()
{
    auto* driver = new QTimer(QCoreApplication::instance());
    auto stage = std::make_shared<int>(0);
    QObject::connect(driver, &QTimer::timeout, [driver, stage] {
        if (!appInstance)
            return;
        if (*stage == 0 && appInstance->isClientStarted()) {
            auto* login = LoginController::create(nullptr, nullptr);
            if (!login)
                return;
            QObject::connect(login, &LoginController::loginSuccessful, [](QSharedPointer<InitialData> data) {
                say("signed in; starting the network map");
                if (auto* controller = appInstance ? appInstance->getNetworkMapController() : nullptr)
                    controller->startNetworkMap(false, data);
            });
            QObject::connect(
                login, &LoginController::loginFailed, [](LoginController::LoginFailureReason, const QString& message) {
                    say("sign-in failed: " + message.toStdString());
                });
            const auto email = fromEnvironment("BREVANO_DEMO_EMAIL", "demo@brevano.local");
            say("signing in as " + email.toStdString());
            login->startLogin(email, fromEnvironment("BREVANO_DEMO_PASSWORD", "brevano-demo"), false);
            *stage = 1;
        } else if (*stage == 1 && appInstance->getStatus() == AppStatus::Running) {
            driver->stop();
            // The memory bench measures the signed-in client at home, nothing boosted.
            if (qEnvironmentVariableIntValue("BREVANO_DEMO_STAY_HOME") == 1) {
                say("at home");
                openLibraryLater();
                return;
            }
            auto* registry = AppsRegistry::current();
            App* game = registry ? registry->findApp(kDemoGameId) : nullptr;
            if (!game) {
                say("the world has no demo game (app " + std::to_string(kDemoGameId) + ")");
                return;
            }
            const bool on = game->select_region(kDemoRegionId) && game->enable();
            say(game->m_name.toStdString() + (on ? " is on" : " could not be turned on"));
            say(appInstance->startProxy() ? "proxy started" : "proxy did not start");
            openConnectionDetailsWhenListed();
        }
    });
    driver->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(boostWhenRunning)

int main(int argc, char** argv)
{
    return Startup::main(argc, argv);
}
