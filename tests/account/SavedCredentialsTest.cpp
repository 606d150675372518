// The remembered sign-in in storage.db: what is written, in which form, and what a failure of
// the protection leaves behind.
#include "account/SavedCredentials.h"
#include "app/storage/DiskStorage.h"
#include "support/LogKeeper.h"
#include "support/SettingsStoreFixture.h"
#include "support/TestSupport.h"

#include <libbrevano/rsa.h>

#include <win/dpapi.h>

#include <gtest/gtest.h>

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <sys/stat.h>

using testsupport::LogKeeper;
using testsupport::TempDir;

namespace {

// A public key of a fresh RSA pair, in PEM.
std::string freshPublicKeyPem()
{
    EVP_PKEY* key = EVP_RSA_gen(2048);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::string pem(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    EVP_PKEY_free(key);
    return pem;
}

class SavedCredentialsTest : public testsupport::SettingsStoreFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(SettingsStoreFixture::SetUp());
        credentials.showProtectionFailure = [this](std::uint32_t code) { failures.push_back(code); };
    }

    QString jwt() { return storage.user.jwtToken.read().toString(); }
    QByteArray blob() { return storage.user.authTokenEnc2.read().toByteArray(); }
    // Makes the protection fail from now on: its key file becomes readable by others.
    void breakProtection()
    {
        ASSERT_TRUE(protection.protect("x").ok());
        ASSERT_EQ(::chmod(keyFile.toLocal8Bit().constData(), 0644), 0);
        broken = std::make_unique<win::DataProtection>(keyFile.toStdString());
        brokenCredentials = std::make_unique<SavedCredentials>(&storage, *broken);
        brokenCredentials->showProtectionFailure = [this](std::uint32_t code) { failures.push_back(code); };
    }

    QString keyFile = dir.file("keys/dpapi.key");
    win::DataProtection protection { keyFile.toStdString() };
    SavedCredentials credentials { &storage, protection };
    std::unique_ptr<win::DataProtection> broken;
    std::unique_ptr<SavedCredentials> brokenCredentials;
    std::vector<std::uint32_t> failures;
};

} // namespace

TEST_F(SavedCredentialsTest, PasswordIsStoredProtectedAndReadBack)
{
    const std::string encrypted("\x01\x02 rsa bytes \xFF", 14);
    ASSERT_TRUE(credentials.storeEncryptedPassword(encrypted));
    EXPECT_TRUE(blob().size() > 0);
    EXPECT_FALSE(blob().contains(QByteArray::fromStdString(encrypted)));
    EXPECT_EQ(credentials.readEncryptedPassword(), encrypted);

    EXPECT_FALSE(credentials.storeEncryptedPassword("")) << "an empty password is never stored";
    EXPECT_EQ(credentials.readEncryptedPassword(), encrypted);
    EXPECT_TRUE(failures.empty());

    // Another user's key cannot open it: the failure is shown and nothing is returned.
    win::DataProtection other(dir.file("other.key").toStdString());
    SavedCredentials otherUser(&storage, other);
    otherUser.showProtectionFailure = [this](std::uint32_t code) { failures.push_back(code); };
    ASSERT_TRUE(other.protect("make the key").ok());
    EXPECT_EQ(otherUser.readEncryptedPassword(), "");
    EXPECT_EQ(failures, (std::vector<std::uint32_t> { win::errorInvalidData }));
}

TEST_F(SavedCredentialsTest, HasSavedCredentials)
{
    EXPECT_FALSE(credentials.hasSavedCredentials());
    EXPECT_TRUE(credentials.writeEmail("user@example.com"));
    EXPECT_FALSE(credentials.hasSavedCredentials()) << "an e-mail without a password";
    ASSERT_TRUE(credentials.storeEncryptedPassword("encrypted"));
    EXPECT_TRUE(credentials.hasSavedCredentials());
    EXPECT_TRUE(credentials.eraseEmailAndPassword());
    EXPECT_FALSE(credentials.hasSavedCredentials());
    ASSERT_TRUE(credentials.storeSessionToken("token"));
    EXPECT_TRUE(credentials.hasSavedCredentials()) << "a token alone";
}

TEST_F(SavedCredentialsTest, SessionTokenWrappedAndLegacyTokenProtectedOnRead)
{
    EXPECT_FALSE(credentials.readSessionToken());
    ASSERT_TRUE(credentials.storeSessionToken(QString::fromUtf8("t\xC3\xB6ken-1")));
    EXPECT_FALSE(jwt().contains("ken-1"));
    EXPECT_EQ(credentials.readSessionToken(), std::optional<std::string>("t\xC3\xB6ken-1"));

    // An older client kept the token in clear: it is still used, and protected at once.
    EXPECT_TRUE(storage.user.jwtToken.write(QStringLiteral("clear-token")));
    EXPECT_EQ(credentials.readSessionToken(), std::optional<std::string>("clear-token"));
    EXPECT_NE(jwt(), "clear-token");
    EXPECT_FALSE(jwt().contains("clear-token"));
    EXPECT_EQ(credentials.readSessionToken(), std::optional<std::string>("clear-token"));
    EXPECT_TRUE(failures.empty()) << "no dialog on the reading path";

    // When it cannot be protected it is erased rather than left in clear.
    EXPECT_TRUE(storage.user.jwtToken.write(QStringLiteral("clear-token")));
    breakProtection();
    EXPECT_EQ(brokenCredentials->readSessionToken(), std::optional<std::string>("clear-token"));
    EXPECT_TRUE(jwt().isEmpty());
    EXPECT_TRUE(failures.empty());

    // A blob of another key reads as its stored text, the service refuses that.
    win::DataProtection otherKey(dir.file("other.key").toStdString());
    SavedCredentials other(&storage, otherKey);
    ASSERT_TRUE(other.storeSessionToken("theirs"));
    const QString stored = jwt();
    EXPECT_EQ(credentials.readSessionToken(), std::optional<std::string>(stored.toStdString()));
}

TEST_F(SavedCredentialsTest, ProtectionFailuresWriteNothing)
{
    ASSERT_TRUE(credentials.storeSessionToken("old-token"));
    const QString oldToken = jwt();
    breakProtection();
    EXPECT_FALSE(brokenCredentials->storeSessionToken("new-token"));
    EXPECT_EQ(jwt(), oldToken);
    EXPECT_FALSE(brokenCredentials->storeEncryptedPassword("secret"));
    EXPECT_TRUE(blob().isEmpty());
    EXPECT_EQ(failures, (std::vector<std::uint32_t> { win::errorAccessDenied, win::errorAccessDenied }));
}

TEST_F(SavedCredentialsTest, UpdateCredentialsAfterAPasswordChange)
{
    libbrevano::Error keyError;
    const auto key = libbrevano::RsaPublicKey::fromPem(freshPublicKeyPem(), keyError);
    ASSERT_TRUE(key) << keyError.message();
    auto storeAll = [&] {
        EXPECT_TRUE(credentials.writeEmail("old@example.com"));
        ASSERT_TRUE(credentials.storeEncryptedPassword("old-encrypted"));
        ASSERT_TRUE(credentials.storeSessionToken("token"));
    };

    storeAll();
    EXPECT_TRUE(credentials.updateCredentials("new@example.com", "new-password", false, key.get()));
    EXPECT_TRUE(credentials.email().isEmpty());
    EXPECT_TRUE(blob().isEmpty());
    EXPECT_TRUE(jwt().isEmpty());

    storeAll();
    EXPECT_TRUE(credentials.updateCredentials("new@example.com", "new-password", true, key.get()));
    EXPECT_EQ(credentials.email(), "new@example.com");
    EXPECT_TRUE(jwt().isEmpty());
    const std::string encrypted = credentials.readEncryptedPassword();
    EXPECT_FALSE(encrypted.empty());
    EXPECT_NE(encrypted, "old-encrypted");
    EXPECT_EQ(encrypted.find("new-password"), std::string::npos);

    // Without the service's key the new e-mail is kept, and the old password goes with it.
    storeAll();
    EXPECT_FALSE(credentials.updateCredentials("new@example.com", "new-password", true, nullptr));
    EXPECT_EQ(credentials.email(), "new@example.com");
    EXPECT_TRUE(blob().isEmpty());
    EXPECT_EQ(LogKeeper::count("Cannot update the credentials: key is undefined", 0), 1);

    // The same when the new password cannot be protected.
    storeAll();
    breakProtection();
    EXPECT_FALSE(brokenCredentials->updateCredentials("new@example.com", "new-password", true, key.get()));
    EXPECT_EQ(credentials.email(), "new@example.com");
    EXPECT_TRUE(blob().isEmpty());
    EXPECT_TRUE(jwt().isEmpty());
    EXPECT_EQ(LogKeeper::count("Cannot update password: the encrypted password could not be stored", 0), 1);
}
