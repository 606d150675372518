#include "support/PlainMain.h"

#include "app/core/LeavingThreads.h"
#include "support/GTestOutcome.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace testsupport {

int plainMain(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::useOwnUserFolders();
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        result = testsupport::runAllTests();
    }
    awaitLeavingThreads(std::chrono::seconds(1));
    return result;
}

} // namespace testsupport
