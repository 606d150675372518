// The analyzer's controllers as the program's QML module offers them: singletons of "brevano"
// made on first use (without an application object, over a model of their own and no store),
// the sort rules of the "Ping for games" results under their module, and the real-time settings
// panel over the monitoring controller itself.
#include "app/startup/QmlEngine.h"
#include "diagnostics/gamesping/GamesPingController.h"
#include "diagnostics/realtime/DiagnosticsController.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

TEST(AnalyzerQml, TheControllersAreSingletonsOfTheProgramModule)
{
    registerQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import brevano
        import PingForGames
        QtObject {
            property QtObject monitoring: DiagnosticsController
            property int hosts: DiagnosticsController.internetHosts.length
            property string host1: DiagnosticsController.internetHost1
            property int icmp: DiagnosticsController.Protocol.Icmp
            property int tcp: DiagnosticsController.Protocol.Tcp
            property int udp: DiagnosticsController.Protocol.Udp
            property QtObject gamesPing: GamesPingController
            property QtObject results: GamesPingController.pingForGamesModel
            property int rule: PingForGamesModel.ServerRegionDesc
            property bool running: GamesPingController.isRunning()
        }
    )",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // A second document reaches the same two objects.
    std::unique_ptr<QObject> again(component.create());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->property("monitoring").value<QObject*>(), root->property("monitoring").value<QObject*>());
    EXPECT_EQ(again->property("gamesPing").value<QObject*>(), root->property("gamesPing").value<QObject*>());
    auto* monitoring = qobject_cast<DiagnosticsController*>(root->property("monitoring").value<QObject*>());
    ASSERT_TRUE(monitoring);
    EXPECT_EQ(monitoring->parent(), &engine);
    EXPECT_EQ(root->property("hosts").toInt(), 10);
    EXPECT_EQ(root->property("host1").toString(), QStringLiteral("Google"));
    EXPECT_EQ(root->property("icmp").toInt(), 0);
    EXPECT_EQ(root->property("tcp").toInt(), 1);
    EXPECT_EQ(root->property("udp").toInt(), 2);
    auto* gamesPing = qobject_cast<GamesPingController*>(root->property("gamesPing").value<QObject*>());
    ASSERT_TRUE(gamesPing);
    EXPECT_EQ(root->property("results").value<QObject*>(), gamesPing->pingForGamesModel());
    EXPECT_EQ(root->property("rule").toInt(), 3);
    EXPECT_FALSE(root->property("running").toBool());
}

// The real-time settings panel over the controller itself, made here without a store, so every
// write is refused: a pick is said as a refusal at once, never confirmed, and the box shows the
// value in force.
TEST(AnalyzerQml, TheSettingsPanelSaysTheControllersRefusal)
{
    registerQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    component.setData(R"(
        import QtQuick
        import Brevano.LayeringSystem
        Window {
            width: 1280
            height: 900
            visible: true
            property alias popup: loader.item
            property QtObject snackbar: Snackbar
            Loader {
                id: loader
                anchors.fill: parent
                source: "qrc:/qt/qml/brevano/content/views/ConnectionDiagnostics/RealTimeTab/SettingsRealTimePopup.qml"
                onLoaded: item.confirmTimeout = 60000
            }
        }
    )",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto* popup = root->property("popup").value<QObject*>();
    ASSERT_TRUE(popup);
    QMetaObject::invokeMethod(popup, "open");
    QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), testsupport::walkStepBoundMs);
    popup->setProperty("selectedServer",
        QVariantMap { { QStringLiteral("serverName"), QStringLiteral("Internet") },
            { QStringLiteral("serverPropertyName"), QStringLiteral("internetServer") } });
    auto* impl = popup->findChild<QObject*>(QStringLiteral("settingsImpl"));
    auto* timer = popup->findChild<QObject*>(QStringLiteral("settingTimer"));
    auto* host2 = popup->findChild<QObject*>(QStringLiteral("comboInetHost2"));
    ASSERT_TRUE(impl && timer && host2);
    const QString shown = host2->property("displayText").toString();
    ASSERT_EQ(shown, QStringLiteral("Cloudflare"));

    // A pick as the list makes it: the box moves to the entry, then says which it was.
    host2->setProperty("currentIndex", 2);
    ASSERT_NE(host2->property("displayText").toString(), shown);
    QMetaObject::invokeMethod(host2, "activated", Q_ARG(int, 2));
    EXPECT_FALSE(timer->property("running").toBool()) << "no wait for the warning";
    EXPECT_EQ(impl->property("pendingProperty").toString(), QString());
    EXPECT_EQ(host2->property("displayText").toString(), shown) << "the box shows the host in force again";
    auto* snackbar = root->property("snackbar").value<QObject*>();
    ASSERT_TRUE(snackbar);
    EXPECT_TRUE(snackbar->findChild<QObject*>(QStringLiteral("snackbarEntry_realtime-settings-error")));
    EXPECT_FALSE(snackbar->findChild<QObject*>(QStringLiteral("snackbarEntry_realtime-settings-updated")));
}
