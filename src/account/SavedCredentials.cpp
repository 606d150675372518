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

StorageSetting& settingOf(DiskStorage& storage, unsigned secret)
{
    switch (secret) {
    case SavedCredentials::Email: return storage.user.email;
    case SavedCredentials::Password: return storage.user.authTokenEnc2;
    default: return storage.user.jwtToken;
    }
}

constexpr std::pair<unsigned, const char*> secretWords[] { { SavedCredentials::Email, "email" },
    { SavedCredentials::Password, "password" }, { SavedCredentials::Token, "token" } };

// The secrets marked withdrawn.
unsigned withdrawnOf(DiskStorage& storage)
{
    unsigned mask = 0;
    const QStringList words = storage.user.signInWithdrawn.read().toString().split(QLatin1Char(' '));
    for (const auto& [secret, word] : secretWords)
        if (words.contains(QLatin1String(word)))
            mask |= secret;
    return mask;
}

bool markWithdrawn(DiskStorage& storage, unsigned mask)
{
    if (mask == 0)
        return storage.user.signInWithdrawn.erase();
    QStringList words;
    for (const auto& [secret, word] : secretWords)
        if (mask & secret)
            words.append(QLatin1String(word));
    return storage.user.signInWithdrawn.write(words.join(QLatin1Char(' ')));
}

// True when the secret is gone: erased, or, where the store refuses the erase, blanked over (a
// blank secret signs nobody in, and the file wipes the old bytes it frees). The store logs why.
bool eraseSecret(StorageSetting& setting, unsigned secret)
{
    if (setting.erase())
        return true;
    const QVariant blank = secret == SavedCredentials::Password ? QVariant(QByteArray()) : QVariant(QString());
    if (setting.write(blank)) {
        LOG(warning, makeFormat("%1% could not be erased: blanked over instead") % setting.qualifiedName());
        return true;
    }
    LOG(warning, makeFormat("%1% could not be erased: its old value stays in the store") % setting.qualifiedName());
    return false;
}

// A secret just stored is no longer withdrawn; false when the mark would not let it go (the new
// secret is then never used).
bool unmark(DiskStorage& storage, unsigned secret)
{
    const unsigned withdrawn = withdrawnOf(storage);
    if (!(withdrawn & secret) || markWithdrawn(storage, withdrawn & ~secret))
        return true;
    LOG(warning, "A saved sign-in stays withdrawn: the new one is not used at the next start");
    return false;
}

} // namespace

SecretsErasure eraseSavedSecrets(DiskStorage* storage, unsigned secrets)
{
    if (!storage)
        return SecretsErasure::Erased;
    unsigned kept = 0;
    for (const auto& [secret, word] : secretWords)
        if ((secrets & secret) && !eraseSecret(settingOf(*storage, secret), secret))
            kept |= secret;
    const unsigned withdrawn = withdrawnOf(*storage);
    const unsigned mark = (withdrawn & ~secrets) | kept;
    if (mark != withdrawn && !markWithdrawn(*storage, mark) && kept != 0) {
        LOG(warning, "Saved sign-in data could neither be erased nor marked withdrawn");
        return SecretsErasure::Kept;
    }
    return kept != 0 ? SecretsErasure::Withdrawn : SecretsErasure::Erased;
}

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
    const unsigned withdrawn = withdrawnOf(*storage);
    if (!(withdrawn & Token) && !storage->user.jwtToken.read().toString().isEmpty())
        return true;
    return !(withdrawn & (Email | Password)) && !storage->user.email.read().toString().isEmpty()
        && !storage->user.authTokenEnc2.read().toByteArray().isEmpty();
}

void SavedCredentials::retryWithdrawal()
{
    if (!storage)
        return;
    if (const unsigned withdrawn = withdrawnOf(*storage))
        if (eraseSavedSecrets(storage, withdrawn) == SecretsErasure::Erased)
            LOG(info, "The saved sign-in data withdrawn at a sign-out is now erased");
}

QString SavedCredentials::email() const
{
    if (!storage || (withdrawnOf(*storage) & Email))
        return QString();
    return storage->user.email.read().toString();
}

bool SavedCredentials::writeEmail(const QString& email)
{
    return storage && storage->user.email.write(email) && unmark(*storage, Email);
}

bool SavedCredentials::eraseEmailAndPassword()
{
    return eraseSavedSecrets(storage, Email | Password) != SecretsErasure::Kept;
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
    return storage->user.authTokenEnc2.write(QByteArray::fromStdString(blob.bytes)) && unmark(*storage, Password);
}

std::string SavedCredentials::readEncryptedPassword()
{
    if (!storage || (withdrawnOf(*storage) & Password))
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
    if (!storage || (withdrawnOf(*storage) & Token))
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
        if (eraseSavedSecrets(storage, Token) != SecretsErasure::Kept)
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
    return storage->user.jwtToken.write(QString::fromLatin1(base64)) && unmark(*storage, Token);
}

bool SavedCredentials::eraseSessionToken()
{
    return eraseSavedSecrets(storage, Token) != SecretsErasure::Kept;
}

bool SavedCredentials::updateCredentials(
    const QString& email, const QString& password, bool remember, const libbrevano::RsaPublicKey* key)
{
    if (!storage)
        return !remember;
    // A secret the store would not erase is blanked or withdrawn, and said in the log.
    if (!remember)
        return eraseSavedSecrets(storage, Email | Password | Token) != SecretsErasure::Kept;
    const bool tokenGone = eraseSessionToken();
    if (!writeEmail(email)) {
        // The earlier address stays: the password must not be kept beside it.
        forget(Password);
        return false;
    }
    if (!key) {
        LOG(error, "Cannot update the credentials: key is undefined");
        forget(Password);
        return false;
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
        return tokenGone;
    LOG(error, makeFormat("Cannot update password: %1%") % reason);
    forget(Password);
    return false;
}

void SavedCredentials::forget(unsigned secrets)
{
    if (eraseSavedSecrets(storage, secrets) == SecretsErasure::Kept)
        LOG(warning, "A saved secret that no longer belongs to the sign-in stays usable in the store");
}
