#pragma once

#include "app/storage/DiskStorage.h"
#include "support/LogKeeper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

namespace testsupport {

// Opens `store` over a settings file of its own in `folder`; stops the calling test with the
// store's error when it cannot. Call it through ASSERT_NO_FATAL_FAILURE.
inline void openSettings(DiskStorage& store, const QString& folder)
{
    QString error;
    ASSERT_TRUE(store.init(QDir(folder), error)) << error.toStdString();
}

// A settings store of the test's own in a temporary folder, with the log kept from a clean start:
// what the tests of the controllers that read settings set up first. A derived fixture's SetUp
// calls this one's first, through ASSERT_NO_FATAL_FAILURE.
class SettingsStoreFixture : public testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        ASSERT_NO_FATAL_FAILURE(openSettings(storage, dir.path()));
    }

    TempDir dir;
    DiskStorage storage;
};

} // namespace testsupport
