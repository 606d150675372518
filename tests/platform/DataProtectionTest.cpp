// The stand-in for the system's per-user data protection: what one key protects only that key
// opens, and the key file is private to the user.
#include "support/TestSupport.h"

#include <win/dpapi.h>

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

using testsupport::TempDir;

namespace {

mode_t modeOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.toLocal8Bit().constData(), &info), 0) << path.toStdString();
    return info.st_mode & 0777;
}

} // namespace

TEST(DataProtection, RoundTripsAndMakesAPrivateKeyOnFirstUse)
{
    TempDir dir;
    const QString keyFile = dir.file("user/keys/dpapi.key");
    win::DataProtection protection(keyFile.toStdString());

    const std::string secret("pass\0word \xE2\x82\xAC", 13);
    const auto blob = protection.protect(secret);
    ASSERT_TRUE(blob.ok()) << blob.error;
    EXPECT_EQ(blob.bytes.find("pass"), std::string::npos);
    EXPECT_TRUE(win::DataProtection::looksProtected(blob.bytes));
    EXPECT_NE(protection.protect(secret).bytes, blob.bytes) << "every blob has a nonce of its own";

    const auto opened = protection.unprotect(blob.bytes);
    ASSERT_TRUE(opened.ok());
    EXPECT_EQ(opened.bytes, secret);
    EXPECT_EQ(win::DataProtection(keyFile.toStdString()).unprotect(blob.bytes).bytes, secret)
        << "the key is read back from its file";

    EXPECT_EQ(QFile(keyFile).size(), 32);
    EXPECT_EQ(modeOf(keyFile), 0600u);
    EXPECT_EQ(modeOf(dir.file("user/keys")), 0700u);

    const auto empty = protection.protect("");
    ASSERT_TRUE(empty.ok());
    EXPECT_EQ(protection.unprotect(empty.bytes).bytes, "");
}

TEST(DataProtection, RefusesOtherKeysDamagedBlobsAndReadableKeyFiles)
{
    TempDir dir;
    win::DataProtection mine(dir.file("mine.key").toStdString());
    win::DataProtection theirs(dir.file("theirs.key").toStdString());
    const auto blob = mine.protect("token");
    ASSERT_TRUE(blob.ok());

    EXPECT_EQ(theirs.unprotect(blob.bytes).error, win::errorInvalidData) << "another user's blob";

    std::string changed = blob.bytes;
    changed[changed.size() / 2] ^= 0x01;
    EXPECT_EQ(mine.unprotect(changed).error, win::errorInvalidData);
    EXPECT_EQ(mine.unprotect(blob.bytes.substr(0, 20)).error, win::errorInvalidData) << "truncated";
    EXPECT_EQ(mine.unprotect("plain text").error, win::errorInvalidData);
    EXPECT_FALSE(mine.unprotect("").ok());

    // Opening never makes a key: without one there is nothing to open.
    win::DataProtection none(dir.file("none.key").toStdString());
    EXPECT_FALSE(none.unprotect(blob.bytes).ok());
    EXPECT_FALSE(QFile::exists(dir.file("none.key")));

    // A key that others could read is not trusted.
    const QString shared = dir.file("shared.key");
    ASSERT_TRUE(win::DataProtection(shared.toStdString()).protect("x").ok());
    ASSERT_EQ(::chmod(shared.toLocal8Bit().constData(), 0644), 0);
    const auto refused = win::DataProtection(shared.toStdString()).protect("x");
    EXPECT_EQ(refused.error, win::errorAccessDenied);
    EXPECT_TRUE(refused.bytes.empty());

    // A key that cannot be made fails the protection, it is not skipped.
    QFile blocker(dir.file("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(win::DataProtection(dir.file("file/sub/dpapi.key").toStdString()).protect("x").error,
        win::errorAccessDenied);
}

TEST(DataProtection, DefaultKeyFileFollowsTheEnvironment)
{
    qputenv("BREVANO_DPAPI_KEY_FILE", "/tmp/chosen.key");
    EXPECT_EQ(win::DataProtection::defaultKeyFile(), "/tmp/chosen.key");
    qunsetenv("BREVANO_DPAPI_KEY_FILE");
    qputenv("XDG_DATA_HOME", "/tmp/data-home");
    EXPECT_EQ(win::DataProtection::defaultKeyFile(), "/tmp/data-home/brevano/dpapi.key");
    qunsetenv("XDG_DATA_HOME");
}
