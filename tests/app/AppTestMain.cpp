// The application object is itself the QApplication, so these tests make one of their own.
#include "app/BrevanoApp.h"
#include "app/cli/CommandLineInterface.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const char* cliArgs[] = {"brevano", "--debug-overlay", "--minimized"};
    CommandLineInterface cli(3, cliArgs);
    BrevanoApp app(argc, argv, &cli);
    appInstance = &app;
    const int result = RUN_ALL_TESTS();
    appInstance = nullptr;
    return result;
}
