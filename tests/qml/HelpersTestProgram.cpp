// The native helper singletons (helpers/) as the program registers them.
#include "app/qml/BlurInterface.h"
#include "app/qml/QmlEngine.h"
#include "support/QmlTestMain.h"

testsupport::QmlTestProgram testsupport::qmlTestProgram()
{
    QmlTestProgram program;
    program.name = "qml_tests";
    program.sourceDir = QUICK_TEST_SOURCE_DIR;
    program.registerTypes = [] {
        registerQmlTypes();
        BlurInterface::instance();
    };
    return program;
}
