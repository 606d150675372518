#include "account/SavedCredentials.h"

#include "app/dialogs/ErrorInterface.h"
#include "app/log/Log.h"
#include "app/storage/DiskStorage.h"

#include <libbrevano/rsa.h>

#include <win/dpapi.h>

#include <QByteArray>

#include <exception>

namespace {

void showFailureDialog(std::uint32_t error)
{
    ErrorInterface::instance()->showDialog(QStringLiteral("Brevano"),
        QStringLiteral("The saved sign-in data could not be protected or read. Error code: %1").arg(error),
        DialogSeverity::Error);
}

// The store logs why; this warns of what is left behind. True when the row is gone.
bool eraseSecret(StorageSetting& setting)
{
    if (setting.erase())
        return true;
    LOG(warning, makeFormat("%1% could not be erased: its old value stays in the store") % setting.qualifiedName());
    return false;
}

} // namespace

SavedCredentials::SavedCredentials(DiskStorage* storage, win::DataProtection& protection)
    : showProtectionFailure(showFailureDialog)
    , storage(storage)
    , protection(protection)
{
}

bool SavedCredentials::hasSavedCredentials() const
{
    if (!storage)
        return false;
    if (!storage->user.jwtToken.read().toString().isEmpty())
        return true;
    return !storage->user.email.read().toString().isEmpty()
        && !storage->user.authTokenEnc2.read().toByteArray().isEmpty();
}

QString SavedCredentials::email() const
{
    return storage ? storage->user.email.read().toString() : QString();
}

bool SavedCredentials::writeEmail(const QString& email)
{
    return storage && storage->user.email.write(email);
}

bool SavedCredentials::eraseEmailAndPassword()
{
    if (!storage)
        return true;
    const bool emailErased = eraseSecret(storage->user.email);
    return eraseSecret(storage->user.authTokenEnc2) && emailErased;
}

bool SavedCredentials::storeEncryptedPassword(const std::string& bytes)
{
    if (!storage || bytes.empty())
        return false;
    const auto blob = protection.protect(bytes);
    if (!blob.ok()) {
        LOG(error, makeFormat("Cannot protect the password (error %1%)") % blob.error);
        if (showProtectionFailure)
            showProtectionFailure(blob.error);
        return false;
    }
    return storage->user.authTokenEnc2.write(QByteArray::fromStdString(blob.bytes));
}

std::string SavedCredentials::readEncryptedPassword()
{
    if (!storage)
        return {};
    const QByteArray blob = storage->user.authTokenEnc2.read().toByteArray();
    if (blob.isEmpty())
        return {};
    auto plain = protection.unprotect(blob.toStdString());
    if (!plain.ok()) {
        LOG(error, makeFormat("Cannot read the saved password (error %1%)") % plain.error);
        if (showProtectionFailure)
            showProtectionFailure(plain.error);
        return {};
    }
    return std::move(plain.bytes);
}

std::optional<std::string> SavedCredentials::readSessionToken()
{
    if (!storage)
        return std::nullopt;
    const QString text = storage->user.jwtToken.read().toString();
    if (text.isEmpty())
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && text.toLatin1() == text.toUtf8()
        && win::DataProtection::looksProtected(decoded.decoded.toStdString())) {
        auto plain = protection.unprotect(decoded.decoded.toStdString());
        if (plain.ok())
            return std::move(plain.bytes);
        // Another user's blob, or a damaged one: the service will refuse the text.
        return text.toStdString();
    }
    // Kept in clear by an older client: protect it now rather than leave it so.
    if (!storeToken(text, false)) {
        if (eraseSecret(storage->user.jwtToken))
            LOG(warning, "A session token was stored unprotected and could not be protected: erased");
    } else {
        LOG(info, "A session token stored unprotected is now protected");
    }
    return text.toUtf8().toStdString();
}

bool SavedCredentials::storeSessionToken(const QString& token)
{
    return storeToken(token, true);
}

bool SavedCredentials::storeToken(const QString& token, bool showFailure)
{
    if (!storage)
        return false;
    const auto blob = protection.protect(token.toUtf8().toStdString());
    if (!blob.ok()) {
        LOG(error, makeFormat("Cannot protect the session token (error %1%)") % blob.error);
        if (showFailure && showProtectionFailure)
            showProtectionFailure(blob.error);
        return false;
    }
    const QByteArray base64 = QByteArray::fromStdString(blob.bytes).toBase64();
    return storage->user.jwtToken.write(QString::fromLatin1(base64));
}

bool SavedCredentials::eraseSessionToken()
{
    return !storage || eraseSecret(storage->user.jwtToken);
}

void SavedCredentials::updateCredentials(
    const QString& email, const QString& password, bool remember, const libbrevano::RsaPublicKey* key)
{
    if (!storage)
        return;
    // A secret the store would not erase has its warning; nothing more can be done about it here.
    if (!remember) {
        eraseEmailAndPassword();
        eraseSessionToken();
        return;
    }
    eraseSessionToken();
    if (!writeEmail(email)) {
        // The earlier address stays: the password must not be kept beside it.
        eraseSecret(storage->user.authTokenEnc2);
        return;
    }
    if (!key) {
        LOG(error, "Cannot update the credentials: key is undefined");
        eraseSecret(storage->user.authTokenEnc2);
        return;
    }
    std::string reason;
    try {
        std::string encrypted;
        if (const auto error = key->encrypt(password.toUtf8().toStdString(), encrypted))
            reason = error.message();
        else if (!storeEncryptedPassword(encrypted))
            reason = "the encrypted password could not be stored";
    } catch (const std::exception& e) {
        reason = e.what();
    }
    if (reason.empty())
        return;
    LOG(error, makeFormat("Cannot update password: %1%") % reason);
    eraseSecret(storage->user.authTokenEnc2);
}
