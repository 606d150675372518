#pragma once

// The end of every test program's main. ctest runs a suite per process: a run whose cases were
// all skipped (no namespace here, say) and none failed ends with 77, which the suite's ctest entry
// reports as skipped instead of passed.
#include "support/OpenSslAtExit.h"
#include "support/OwnUserFolders.h"

#include <gtest/gtest.h>

namespace testsupport {

inline int runAllTests()
{
    keepOpenSslStateToTheEnd();
    useOwnRuntimeFolderWhenNone();
    const int result = RUN_ALL_TESTS();
    const auto& unit = *testing::UnitTest::GetInstance();
    if (result == 0 && unit.successful_test_count() == 0 && unit.skipped_test_count() > 0)
        return 77;
    return result;
}

} // namespace testsupport
