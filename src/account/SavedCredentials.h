#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class DiskStorage;

namespace libbrevano {
class RsaPublicKey;
}
namespace win {
class DataProtection;
}

// What an erase of saved secrets left in the file.
enum class SecretsErasure {
    // Gone: erased, or blanked over where the store refused the erase.
    Erased,
    // Still in the file but marked withdrawn ("user_text"."sign_in_withdrawn"): nothing signs in
    // with them, and each start erases them again.
    Withdrawn,
    // Still in the file and usable: the store refused the erase, the blank and the mark.
    Kept,
};

// Erases the saved secrets among `secrets` (SavedCredentials::Secret bits) as a sign-out does;
// the outcome says what the user must be told. A null store keeps nothing.
[[nodiscard]] SecretsErasure eraseSavedSecrets(DiskStorage* storage, unsigned secrets);

// The remembered sign-in: the e-mail ("user_text"."email"), the password as the routing library
// encrypted it, protected for the current user ("user_blob"."auth_token_enc2"), and the session
// token, protected and in Base64 ("user_text"."jwt_token"). Nothing secret is written in clear.
// GUI thread; a null store means that nothing is remembered.
class SavedCredentials {
public:
    enum Secret : unsigned { Email = 1, Password = 2, Token = 4, AllSecrets = 7 };

    SavedCredentials(DiskStorage* storage, win::DataProtection& protection);

    // Shown when protecting or opening a secret fails: by default an error dialog whose text
    // ends with the system's error code. Tests replace it.
    std::function<void(std::uint32_t error)> showProtectionFailure;

    // True with a session token, or with both an e-mail and a password, none of them withdrawn.
    bool hasSavedCredentials() const;
    // Erases again what a sign-out withdrew; at each start, before anything is read.
    void retryWithdrawal();

    // Empty when withdrawn.
    QString email() const;
    // False when there is no store or it refused the address (or would not let a withdrawn
    // address go: the new one would never be used).
    [[nodiscard]] bool writeEmail(const QString& email);
    // Erases both even when one is refused; false when either stays usable in the store (logged
    // as a warning). One the store keeps is withdrawn where it can be (see eraseSavedSecrets).
    [[nodiscard]] bool eraseEmailAndPassword();

    // Protects the library-encrypted password and writes it. False (after the failure dialog,
    // or when the store refused the write) when it was not stored; an empty password is never
    // stored. Nothing is written then.
    [[nodiscard]] bool storeEncryptedPassword(const std::string& bytes);
    // The remembered encrypted password; empty when there is none, it is withdrawn, or it cannot
    // be opened (after the failure dialog).
    std::string readEncryptedPassword();

    // The remembered session token; none when nothing is stored or it is withdrawn. A value that is not a protected
    // blob (kept in clear by an older client) is the token itself: it is stored protected at once,
    // or erased when it cannot be, so that it does not stay in clear. A blob that cannot be
    // opened gives its stored text. No dialog is shown here.
    std::optional<std::string> readSessionToken();
    // Protects the token and writes it as Base64; false (after the failure dialog) when it was
    // not stored.
    [[nodiscard]] bool storeSessionToken(const QString& token);
    // False when the token stays usable in the store; logged as a warning, as above.
    [[nodiscard]] bool eraseSessionToken();

    // After a password change: without `remember` erases everything; otherwise erases the
    // session token, writes the e-mail and stores the new password encrypted with the service's
    // key. When the new password cannot be encrypted or stored (no key, encryption or protection
    // failure) the old stored password is erased too, so that it never stands beside the new
    // e-mail. True when the store holds what was asked (remembered, or nothing usable left).
    [[nodiscard]] bool updateCredentials(
        const QString& email, const QString& password, bool remember, const libbrevano::RsaPublicKey* key);

private:
    // Erases or withdraws secrets that must not stay; a secret left usable is logged.
    void forget(unsigned secrets);
    [[nodiscard]] bool storeToken(const QString& token, bool showFailure);

    DiskStorage* storage;
    win::DataProtection& protection;
};
