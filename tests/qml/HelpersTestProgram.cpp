// The native helpers (helpers/) in the program's own QML modules.
#include "app/qml/BlurInterface.h"
#include "support/QmlTestMain.h"

testsupport::QmlTestProgram testsupport::qmlTestProgram()
{
    QmlTestProgram program;
    program.name = "qml_tests";
    program.sourceDir = QUICK_TEST_SOURCE_DIR;
    program.applicationReady = [] { BlurInterface::instance(); };
    return program;
}
