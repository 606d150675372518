// The analyzer's controllers as the program's QML module offers them: singletons of "brevano"
// made on first use (without an application object, over a model of their own and no store),
// and the sort rules of the "Ping for games" results under their module.
#include "app/startup/QmlEngine.h"
#include "diagnostics/gamesping/GamesPingController.h"
#include "diagnostics/realtime/DiagnosticsController.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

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
