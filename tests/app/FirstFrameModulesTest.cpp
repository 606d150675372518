// The QML modules the start imports on the GUI thread before the first frame's documents load.
#include "app/startup/QmlEngine.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList modulesOf(const QUrl& script)
{
    QFile file(QLatin1Char(':') + script.path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << script.toString().toStdString();
    QStringList modules;
    static const QRegularExpression line(
        QStringLiteral("^\\.import ([A-Za-z][A-Za-z0-9_.]*) as \\w+$"), QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(QString::fromUtf8(file.readAll())); match.hasNext();)
        modules.append(match.next().captured(1));
    return modules;
}

// The engine passes over a module a script names that does not exist: so each module of the
// program's script is imported by a document of its own, where a module renamed in Qt, missing
// from the installation or gone from the program is an error.
TEST(ModulesImportedAhead, everyModuleOfTheProgramsScriptExists)
{
    const QStringList modules = modulesOf(firstFrameImportsUrl);
    for (const char* module : { "QtQuick", "QtQuick.Controls", "brevano" })
        EXPECT_TRUE(modules.contains(QLatin1String(module))) << module;
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    for (const QString& module : modules) {
        QQmlComponent document(&engine);
        document.setData("import QtQml\nimport " + module.toUtf8() + "\nQtObject {}\n",
            QUrl(QStringLiteral("qrc:/test/Imports.qml")));
        EXPECT_FALSE(document.isError()) << document.errorString().toStdString();
    }
}

// Imported ahead or not, the engine goes on loading documents.
TEST(ModulesImportedAhead, theProgramsScriptImportsAndAMissingOneLeavesTheEngineUsable)
{
    struct Case {
        const char* name;
        QUrl script;
        bool imported;
    };
    const Case cases[] = {
        { "the program's script", firstFrameImportsUrl, true },
        { "no such script", QUrl(QStringLiteral("qrc:/no/such/Imports.js")), false },
    };
    for (const Case& c : cases) {
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        EXPECT_EQ(importModulesAhead(engine, c.script), c.imported) << c.name;
        QQmlComponent document(&engine);
        document.setData("import QtQuick\nItem { width: 7 }\n", QUrl(QStringLiteral("qrc:/test/Document.qml")));
        std::unique_ptr<QObject> item(document.create());
        ASSERT_TRUE(item) << c.name << ": " << document.errorString().toStdString();
        EXPECT_EQ(item->property("width").toInt(), 7) << c.name;
    }
}

} // namespace
