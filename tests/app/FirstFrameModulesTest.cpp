// The framework's QML modules the start imports on the GUI thread before the first frame's
// documents load.
#include "app/startup/QmlEngine.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace {

// A module renamed in Qt or missing from the installation fails here, instead of being imported
// later by the loader thread, which then waits for the GUI thread again.
TEST(FirstFrameModules, allImportInAFreshEngine)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    EXPECT_TRUE(importModules(engine, firstFrameModules()));
}

// A module that cannot be imported is a logged failure, and the engine goes on loading documents.
TEST(FirstFrameModules, aFailedImportLeavesTheEngineUsable)
{
    struct Case {
        const char* name;
        QStringList modules;
        bool imported;
    };
    const Case cases[] = {
        { "none", {}, true },
        { "framework modules", { QStringLiteral("QtQuick"), QStringLiteral("QtQuick.Layouts") }, true },
        { "an unknown module among them", { QStringLiteral("QtQuick"), QStringLiteral("No.Such.Module") }, false },
    };
    for (const Case& c : cases) {
        QQmlEngine engine;
        EXPECT_EQ(importModules(engine, c.modules), c.imported) << c.name;
        QQmlComponent document(&engine);
        document.setData("import QtQuick\nItem { width: 7 }\n", QUrl(QStringLiteral("qrc:/test/Document.qml")));
        std::unique_ptr<QObject> item(document.create());
        ASSERT_TRUE(item) << c.name << ": " << document.errorString().toStdString();
        EXPECT_EQ(item->property("width").toInt(), 7) << c.name;
    }
}

} // namespace
