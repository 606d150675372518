// Tests that sign in through the application object (itself the QApplication) make one of
// their own, as the program does, with the QML types registered and the log kept.
#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"
#include "app/qml/QmlEngine.h"
#include "support/LogKeeper.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::LogKeeper::install();
    const char* cliArgs[] = { "brevano" };
    CommandLineInterface cli(1, cliArgs);
    BrevanoApp app(argc, argv, &cli);
    appInstance = &app;
    registerQmlTypes();
    const int result = RUN_ALL_TESTS();
    appInstance = nullptr;
    return result;
}
