#include "support/QmlTestMain.h"

#include "app/core/LeavingThreads.h"
#include "app/core/Version.h"
#include "app/qml/QmlNetworkGuard.h"
#include "support/OpenSslAtExit.h"
#include "support/OwnUserFolders.h"
#include "support/QtWarnings.h"
#include "support/TestPaths.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QtQuickTest>
#include <QtTest>

#include <memory>
#include <mutex>
#include <string>

namespace {

QtMessageHandler testLogHandler = nullptr;
// Messages come on any thread.
std::mutex loggedMutex;
QStringList logged;

// Every warning fails the test that runs (QML's own errors reach Qt as warnings): each is made a
// failure just before Qt Test's handler sees it, which still lets a warning the test expects
// (ignoreWarning) pass.
// Two warnings say nothing about the QML and stay plain messages: the offscreen platform cannot
// hand a window's size limits on (a window's minimum width), and a view's delegates made ahead of
// need (incubated between frames) can still be in the making when a test file's engine goes, which
// depends only on how loaded the machine is.
bool saysNothingOfTheQml(const QString& message)
{
    // Written by the engine as a quoted string, escapes included.
    static const QRegularExpression incubating(QStringLiteral(
        R"(^"There are still \\"\d+\\" items in the process of being created at engine destruction\."$)"));
    return testsupport::QtWarnings::isOffscreenPlatformNote(message) || incubating.match(message).hasMatch();
}

void failOnEveryWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        std::lock_guard lock(loggedMutex);
        logged.append(message);
    }
    if (type == QtWarningMsg && !saysNothingOfTheQml(message))
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    testLogHandler(type, context, message);
}

// Qt Test's log, and with it Qt Test's message handler, would start with the first test case; it
// is started before the first test file loads instead, through Qt Quick Test's own result
// object, so that the handler above sits on top of Qt Test's before any test runs. The test
// cases then find the log started.
void startTestLog()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtTest\nTestResult {}", QUrl());
    std::unique_ptr<QObject> result(component.create());
    if (result)
        QMetaObject::invokeMethod(result.get(), "startLogging");
}

// Qt Quick Test calls these slots by name.
class Setup : public QObject {
    Q_OBJECT

public:
    explicit Setup(testsupport::QmlTestProgram program)
        : program(std::move(program))
    {
    }

public Q_SLOTS:
    void applicationAvailable()
    {
        if (program.applicationReady)
            program.applicationReady();
    }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        if (!testLogHandler) {
            startTestLog();
            testLogHandler = qInstallMessageHandler(failOnEveryWarning);
        }
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&guard);
        // What a test waits for an event at most, in milliseconds, as tryCompare's or
        // tryVerify's bound: the native tests' step bound (support/TestSupport.h).
        engine->rootContext()->setContextProperty(QStringLiteral("stepBound"), testsupport::walkStepBoundMs);
        if (program.prepareEngine)
            program.prepareEngine(*engine);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    }

private:
    const testsupport::QmlTestProgram program;
    QmlNetworkGuard guard;
};

} // namespace

QStringList testsupport::loggedMessages()
{
    std::lock_guard lock(loggedMutex);
    return logged;
}

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    testsupport::keepOpenSslStateToTheEnd();
    testsupport::useOwnUserFolders();
    int result = 0;
    {
        QApplication app(argc, argv);
        // Compiled QML is kept per build folder, program and build of the program: the engine names a
        // cached unit by its file's path alone and checks it against the file's time, which the build
        // fixes for every resource. With one cache per home every checkout's qrc:/ files shared it;
        // with one per program a rebuilt program whose QML had changed was handed the old units
        // (phantom warnings, crashes in the type loader). The caches of earlier builds go.
        if (!qEnvironmentVariableIsSet("QML_DISK_CACHE_PATH")) {
            const QDir programCaches(
                QCoreApplication::applicationDirPath() + "/../qmlcache/" + QCoreApplication::applicationName());
            const QString build = QString::number(
                QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toMSecsSinceEpoch());
            for (const QFileInfo& earlier :
                programCaches.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot)) {
                if (earlier.fileName() == build)
                    continue;
                if (earlier.isDir())
                    QDir(earlier.filePath()).removeRecursively();
                else
                    QFile::remove(earlier.filePath());
            }
            qputenv("QML_DISK_CACHE_PATH", programCaches.filePath(build).toUtf8());
        }
        const auto program = testsupport::qmlTestProgram();
        Setup setup(program);
        const std::string sourceDir = program.sourceDir ? testsupport::checkoutPath(program.sourceDir) : std::string();
        result = quick_test_main_with_setup(
            argc, argv, program.name, sourceDir.empty() ? nullptr : sourceDir.c_str(), &setup);
    }
    // The threads Qt's pools ended with the application are still leaving (see awaitLeavingThreads).
    awaitLeavingThreads(std::chrono::seconds(1));
    return result;
}

#include "QmlTestMain.moc"
