#include "app/core/LeavingThreads.h"
#include "support/GTestOutcome.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::useOwnUserFolders();
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    int result = 0;
    {
        QApplication app(argc, argv);
        result = testsupport::runAllTests();
    }
    awaitLeavingThreads(std::chrono::seconds(1));
    return result;
}
