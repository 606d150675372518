// The main of tests that run the application object. It is itself the QApplication, so this
// main makes no Qt application object: a program's tests make one per test (LifecycleFixture.h)
// or share one (SharedApplication.h). Offscreen unless QT_QPA_PLATFORM names a platform (a test
// that runs itself again on an X display), with the log kept (LogKeeper.h).
#include "support/GTestOutcome.h"
#include "support/LogKeeper.h"
#include "support/SharedApplication.h"

#include <gtest/gtest.h>

#include <QtGlobal>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::useOwnUserFolders();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::LogKeeper::install();
    testsupport::SharedApplication::setProgramArguments(argc, argv);
    return testsupport::runAllTests();
}
