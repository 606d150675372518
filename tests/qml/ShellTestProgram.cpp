// The interim shell under test: Root.qml with fakes of the native singletons it uses, registered
// under the real modules and names, the real dialog channel, and the real games filtering view
// over a fake source.
#include "app/dialogs/ErrorInterface.h"
#include "app/qml/BlurInterface.h"
#include "catalogue/AppsFilterModel.h"
#include "support/QmlTestMain.h"
#include "support/qml/FakeAppController.h"
#include "support/qml/FakeGamesSource.h"
#include "support/qml/FakeLoginController.h"
#include "support/qml/FakeNetworkMapController.h"
#include "support/qml/FakeShellStatus.h"

#include <QQmlContext>
#include <QQmlEngine>

#include <memory>

using namespace qmlfakes;

namespace {

FakeGamesSource& shellGames()
{
    static FakeGamesSource source;
    return source;
}

// The shell's games list over the fake source: the real filtering view.
class ShellAppsModel : public AppsFilterModel {
    Q_OBJECT
public:
    explicit ShellAppsModel(QObject* parent = nullptr)
        : AppsFilterModel(&shellGames(), parent)
    {
    }
};

// What the tests read and drive beyond the singletons (context property "probe").
class ShellProbe : public QObject {
    Q_OBJECT
    Q_PROPERTY(int gameWrites READ gameWrites)
    Q_PROPERTY(int dialogsDismissed MEMBER dialogsDismissed)
    Q_PROPERTY(int rightClicks MEMBER rightClicks)
public:
    using QObject::QObject;

    int gameWrites() const { return shellGames().writes; }
    Q_INVOKABLE bool gameEnabled(int id) const { return shellGames().enabled(id); }
    Q_INVOKABLE void refuseGame(int id) { shellGames().refusingId = id; }
    Q_INVOKABLE void resetGames()
    {
        shellGames().fill();
        dialogsDismissed = rightClicks = 0;
    }
    // A dialog through the application's channel, as native code shows one.
    Q_INVOKABLE void showDialog(const QString& title, const QString& message, const QString& left, const QString& right)
    {
        auto* callback = ErrorInterface::instance()->showDialog(title, message, Error, left, right);
        connect(callback, &DialogCallback::dismissed, this, [this] { ++dialogsDismissed; });
        connect(callback, &DialogCallback::rightButtonClicked, this, [this] { ++rightClicks; });
    }

    int dialogsDismissed = 0;
    int rightClicks = 0;
};

// The program's fakes; they go with the main's set-up, before the application object.
struct Fakes {
    FakeLoginController login;
    FakeAppController controller;
    FakeShellStatus shellStatus;
    ShellProbe probe;
    FakeNetworkMapController networkMap;
};
Fakes* fakes = nullptr;

template <class T> void registerSingleton(const char* module, const char* name, T* (*instance)())
{
    qmlRegisterSingletonType<T>(module, 1, 0, name, [instance](QQmlEngine*, QJSEngine*) -> QObject* {
        QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
        return instance();
    });
}

void registerFakes()
{
    registerSingleton<BlurInterface>("BlurInterface", "BlurInterface", [] { return BlurInterface::instance(); });
    registerSingleton<FakeLoginController>("brevano", "LoginController", [] { return &fakes->login; });
    registerSingleton<FakeAppController>("brevano", "AppController", [] { return &fakes->controller; });
    registerSingleton<FakeShellStatus>("brevano", "ShellStatus", [] { return &fakes->shellStatus; });
    qmlRegisterType<ShellAppsModel>("AppsModel", 1, 0, "AppsModel");
    BlurInterface::instance();
}

void setContextProperties(QQmlEngine& engine)
{
    engine.rootContext()->setContextProperty(QStringLiteral("ErrorInterface"), ErrorInterface::instance());
    engine.rootContext()->setContextProperty(QStringLiteral("probe"), &fakes->probe);
    engine.rootContext()->setContextProperty(QStringLiteral("NetworkMapController"), &fakes->networkMap);
}

} // namespace

testsupport::QmlTestProgram testsupport::qmlTestProgram()
{
    auto owned = std::make_shared<Fakes>();
    fakes = owned.get();
    QmlTestProgram program;
    program.name = "qml_shell_tests";
    program.sourceDir = QUICK_TEST_SOURCE_DIR;
    program.registerTypes = [owned] { registerFakes(); };
    program.prepareEngine = setContextProperties;
    return program;
}

#include "ShellTestProgram.moc"
