#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace win {

// System error codes the protection calls report, numbered as the system numbers them.
inline constexpr std::uint32_t errorFileNotFound = 2;
inline constexpr std::uint32_t errorAccessDenied = 5;
inline constexpr std::uint32_t errorInvalidData = 13;

// Protects secrets for the current user, as the system's data-protection API does in the
// current-user scope: only the same user can open again what `protect` made. Here the user's key
// is 32 random bytes in a file that only the user can read (made on first use, mode 0600 in a
// folder of mode 0700); a blob is a short header, a nonce and the AES-256-GCM ciphertext with its
// tag. A key file that others could read, or that belongs to someone else, is refused rather than
// trusted. Thread-safe.
class DataProtection {
public:
    struct Result {
        std::string bytes; // the protected blob or the opened secret
        std::uint32_t error = 0; // 0 on success, else one of the codes above
        bool ok() const { return error == 0; }
    };

    explicit DataProtection(std::string keyFile);

    // The current user's key file: BREVANO_DPAPI_KEY_FILE when set, else
    // $XDG_DATA_HOME/brevano/dpapi.key (XDG_DATA_HOME defaults to ~/.local/share).
    static std::string defaultKeyFile();
    // The protection of the current user with the default key file, made on first use.
    static DataProtection& currentUser();

    // Makes the user's key when there is none yet.
    Result protect(std::string_view plain) const;
    // Fails with errorInvalidData for a blob another key made, a changed blob or one that is
    // not a blob at all.
    Result unprotect(std::string_view blob) const;

    // Whether the bytes start like a blob of `protect` (they may still fail to open).
    static bool looksProtected(std::string_view bytes);

    const std::string& keyFile() const { return path; }

private:
    using Key = std::array<unsigned char, 32>;
    std::optional<Key> key(bool create, std::uint32_t& error) const;

    std::string path;
    mutable std::mutex mutex;
    mutable std::optional<Key> cached;
};

} // namespace win
