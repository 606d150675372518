// What QML reaches of the traffic shaper: the controller singleton of the module "brevano" with
// its process list, and the list's enumerations in the module "TrafficShaperModel", which QML
// may not instantiate.
#include "shaper/ShaperContext.h"
#include "shaper/TrafficShaperController.h"
#include "shaper/TrafficShaperModel.h"
#include "support/SettingsStoreFixture.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

namespace {

TEST(ShaperQmlTypes, TheControllerAndTheListsEnumerationsAreReachable)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import brevano
        import TrafficShaperModel
        QtObject {
            property var controller: TrafficShaperController
            property var list: TrafficShaperController.model
            property bool enabled: TrafficShaperController.enabled
            property int mode: TrafficShaperModel.ModeMyPriorities
            property int blocked: TrafficShaperModel.Block
            property int policyRole: TrafficShaperModel.Policy
        })",
        QUrl(QStringLiteral("qrc:/test/Types.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_NE(qobject_cast<TrafficShaperController*>(object->property("controller").value<QObject*>()), nullptr);
    EXPECT_NE(object->property("list").value<QObject*>(), nullptr);
    EXPECT_FALSE(object->property("enabled").toBool()) << "no engine without an application";
    EXPECT_EQ(object->property("mode").toInt(), TrafficShaperModel::ModeMyPriorities);
    EXPECT_EQ(object->property("blocked").toInt(), 3);
    EXPECT_EQ(object->property("policyRole").toInt(), 260);

    QQmlComponent creating(&engine);
    creating.setData("import TrafficShaperModel\nTrafficShaperModel {}\n", QUrl(QStringLiteral("qrc:/test/Make.qml")));
    std::unique_ptr<QObject> made(creating.create());
    EXPECT_EQ(made, nullptr);
    EXPECT_NE(creating.errorString().indexOf(QStringLiteral("This component cannot be created by QML")), -1)
        << creating.errorString().toStdString();
}

// The settings store, where the controller keeps the exceptions.
class StoreContext : public ShaperContext {
public:
    DiskStorage* storage() const override { return store; }
    DiskStorage* store = nullptr;
};

// The exceptions panel hands the controller script objects and numbers.
TEST(ShaperQmlTypes, ExceptionsTakeScriptRecordsAndPositions)
{
    testsupport::TempDir folder;
    DiskStorage store;
    ASSERT_NO_FATAL_FAILURE(testsupport::openSettings(store, folder.path()));
    StoreContext context;
    context.store = &store;
    ShaperContext::install(context);
    const auto uninstall = qScopeGuard([&] { ShaperContext::uninstall(context); });
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import brevano
        QtObject {
            property bool added: TrafficShaperController.addException({ name: "a.exe", type: "Application",
                path: "file:///C:/Games/a.exe" }) && TrafficShaperController.addException({ name: "b.exe",
                type: "Application", path: "file:///C:/Games/b.exe" })
            property bool removedRecord: added && TrafficShaperController.removeExceptionRecord(
                TrafficShaperController.exceptions[1])
            property bool removedRow: removedRecord && TrafficShaperController.removeExceptionAt(0)
            property int left: removedRow ? TrafficShaperController.exceptions.length : -1
        })",
        QUrl(QStringLiteral("qrc:/test/Exceptions.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_TRUE(object->property("added").toBool());
    EXPECT_TRUE(object->property("removedRecord").toBool());
    EXPECT_TRUE(object->property("removedRow").toBool());
    EXPECT_EQ(object->property("left").toInt(), 0);
}

// The speed test's states, named in the module "Speedtest", which QML may not instantiate.
TEST(ShaperQmlTypes, TheSpeedTestStatesAreReachable)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Speedtest\nQtObject { property int download: Speedtest.DownloadTest; "
                      "property int servers: Speedtest.FetchServers }\n",
        QUrl(QStringLiteral("qrc:/test/States.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    EXPECT_EQ(object->property("download").toInt(), 6);
    EXPECT_EQ(object->property("servers").toInt(), 2);

    QQmlComponent creating(&engine);
    creating.setData("import Speedtest\nSpeedtest {}\n", QUrl(QStringLiteral("qrc:/test/MakeTest.qml")));
    std::unique_ptr<QObject> made(creating.create());
    EXPECT_EQ(made, nullptr);
    EXPECT_NE(creating.errorString().indexOf(QStringLiteral("This component cannot be created by QML")), -1);
}

// The page hands the rule's policy over as a script number; the list's operation must take it
// (a parameter QML cannot convert would throw before the list is reached).
TEST(ShaperQmlTypes, APolicyGivenAsANumberReachesTheRuleOperation)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import brevano
        QtObject {
            readonly property var list: TrafficShaperController.model
            property var result: list.setRule(list.mapToSource(list.index(0, 0)), 3, 0, 0)
        })",
        QUrl(QStringLiteral("qrc:/test/Rule.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    const QVariant result = object->property("result");
    ASSERT_EQ(result.metaType(), QMetaType::fromType<bool>()) << "the call did not reach the list";
    EXPECT_FALSE(result.toBool()) << "no row and no engine: refused";
}

} // namespace
