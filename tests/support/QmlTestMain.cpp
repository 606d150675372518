#include "support/QmlTestMain.h"

#include "app/Version.h"
#include "app/qml/QmlNetworkGuard.h"

#include <QApplication>
#include <QQmlEngine>
#include <QtQuickTest>

namespace {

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
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->setNetworkAccessManagerFactory(&guard);
        if (program.prepareEngine)
            program.prepareEngine(*engine);
        QCoreApplication::setApplicationVersion(QString::fromLatin1(build::version));
    }

private:
    const testsupport::QmlTestProgram program;
    QmlNetworkGuard guard;
};

} // namespace

int main(int argc, char** argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    QApplication app(argc, argv);
    const auto program = testsupport::qmlTestProgram();
    Setup setup(program);
    return quick_test_main_with_setup(argc, argv, program.name, program.sourceDir, &setup);
}

#include "QmlTestMain.moc"
