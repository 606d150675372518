/*
 * Seals byte strings with AES-256-GCM under a 32-byte key kept in a file of the current user.
 * protect and unprotect both get the key through key(), which caches it; protect may create the
 * file on first use, while unprotect works with an existing key alone. A blob is laid out as
 * magic, nonce, ciphertext and tag, and unprotect takes it apart by the same offsets. Failures
 * come back as an error code in the result.
 */
#include <win/dpapi.h>

#include "PrivateFolders.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace win {

namespace {

constexpr char magic[] = { 'B', 'V', 'D', 'P', 1 };
constexpr std::size_t headerSize = sizeof magic;
constexpr std::size_t nonceSize = 12;
// The fixed parts add 5 + 12 + 16 = 33 bytes, so 10 bytes of plain text become a blob of 43.
constexpr std::size_t tagSize = 16;

struct CipherFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

std::string folderOf(const std::string& file)
{
    const auto slash = file.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : file.substr(0, slash);
}

// Reads a key file that only this user can read; anything else is refused.
std::optional<std::array<unsigned char, 32>> readKey(const std::string& path, std::uint32_t& error)
{
    // O_NOFOLLOW refuses a symbolic link as the last path component. ENOENT gets a code of its own
    // because key() creates a key for that case and no other.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = errno == ENOENT ? errorFileNotFound : errorAccessDenied;
        return std::nullopt;
    }
    std::array<unsigned char, 32> key {};
    struct stat info { };
    // fstat looks at the open descriptor, so the checks hold for the very file that is read, even
    // if the path is replaced meanwhile. The mask 077 covers group and others: mode 0600 passes,
    // 0640 leaves 040 and is refused.
    bool good
        = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
    if (!good)
        error = errorAccessDenied;
    else if (info.st_size != static_cast<off_t>(key.size())
        || ::read(fd, key.data(), key.size()) != static_cast<ssize_t>(key.size())) {
        good = false;
        error = errorInvalidData;
    }
    ::close(fd);
    if (!good)
        return std::nullopt;
    return key;
}

// Writes a new key beside the final name and links it into place, so that two processes that
// make a key at once end up with the same one.
bool createKey(const std::string& path, std::uint32_t& error)
{
    if (!makePrivateFolders(folderOf(path)).empty()) {
        error = errorAccessDenied;
        return false;
    }
    std::array<unsigned char, 32> key {};
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) {
        error = errorInvalidData;
        return false;
    }
    const std::string temporary = path + ".new." + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = errorAccessDenied;
        return false;
    }
    // The key is complete and flushed before it gets its final name, so a reader cannot find a
    // half-written key there.
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // link fails with EEXIST instead of replacing a file. That counts as success: another process
    // has already put its key there, and this one is dropped.
    const bool linked = written && (::link(temporary.c_str(), path.c_str()) == 0 || errno == EEXIST);
    ::unlink(temporary.c_str());
    OPENSSL_cleanse(key.data(), key.size());
    if (!linked)
        error = errorAccessDenied;
    return linked;
}

} // namespace

DataProtection::DataProtection(std::string keyFile)
    : path(std::move(keyFile))
{
}

std::string DataProtection::defaultKeyFile()
{
    // An empty variable counts as unset here and below, so the search moves on to the next one.
    if (const char* file = std::getenv("BREVANO_DPAPI_KEY_FILE"); file && *file)
        return file;
    std::string data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        data = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        data = std::string(home) + "/.local/share";
    else
        data = ".";
    return data + "/brevano/dpapi.key";
}

DataProtection& DataProtection::currentUser()
{
    static DataProtection instance(defaultKeyFile());
    return instance;
}

// Checks length and magic alone; a true result does not mean the blob will decrypt. The length
// test comes first so that memcmp stays within the view.
bool DataProtection::looksProtected(std::string_view bytes)
{
    return bytes.size() >= headerSize + nonceSize + tagSize && std::memcmp(bytes.data(), magic, headerSize) == 0;
}

// The lock spans reading, creating and caching, so threads sharing this object don't race to load
// the key. A failure is not cached and the next call tries again.
std::optional<DataProtection::Key> DataProtection::key(bool create, std::uint32_t& error) const
{
    std::lock_guard lock(mutex);
    if (cached)
        return cached;
    auto loaded = readKey(path, error);
    if (!loaded && error == errorFileNotFound && create) {
        if (!createKey(path, error))
            return std::nullopt;
        error = 0;
        // Reads the file back rather than keeping the bytes just made, because the key that won
        // the link may be another process's.
        loaded = readKey(path, error);
    }
    if (loaded) {
        error = 0;
        cached = loaded;
    }
    return loaded;
}

DataProtection::Result DataProtection::protect(std::string_view plain) const
{
    Result result;
    const auto k = key(true, result.error);
    if (!k)
        return result;
    std::string blob(headerSize + nonceSize + plain.size() + tagSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(blob.data());
    std::memcpy(out, magic, headerSize);
    unsigned char* nonce = out + headerSize;
    unsigned char* body = nonce + nonceSize;
    Cipher ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    // Each blob gets a fresh random nonce, as GCM must not reuse one under the same key. The
    // update without an output buffer feeds the header in as authenticated data: it stays
    // readable, but changing it makes decryption fail.
    const bool done = ctx && RAND_bytes(nonce, nonceSize) == 1
        && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k->data(), nonce) == 1
        && EVP_EncryptUpdate(ctx.get(), nullptr, &length, out, headerSize) == 1
        && EVP_EncryptUpdate(ctx.get(), body, &length, reinterpret_cast<const unsigned char*>(plain.data()),
               static_cast<int>(plain.size()))
            == 1
        && EVP_EncryptFinal_ex(ctx.get(), body + length, &length) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, body + plain.size()) == 1;
    if (!done) {
        result.error = errorInvalidData;
        return result;
    }
    result.bytes = std::move(blob);
    return result;
}

DataProtection::Result DataProtection::unprotect(std::string_view blob) const
{
    Result result;
    if (!looksProtected(blob)) {
        result.error = errorInvalidData;
        return result;
    }
    // A newly made key could not open an existing blob, so none is created here.
    const auto k = key(false, result.error);
    if (!k) {
        // Without this user's key no blob can be opened.
        result.error = errorInvalidData;
        return result;
    }
    const auto* in = reinterpret_cast<const unsigned char*>(blob.data());
    const unsigned char* nonce = in + headerSize;
    const unsigned char* body = nonce + nonceSize;
    // Cannot wrap below zero, because looksProtected has checked for at least 33 bytes.
    const std::size_t bodySize = blob.size() - headerSize - nonceSize - tagSize;
    std::string plain(bodySize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    Cipher ctx(EVP_CIPHER_CTX_new());
    int length = 0;
    // The header must be fed in as in protect, and the tag set before the final call, which
    // compares it. Until that call succeeds the decrypted bytes are unverified, so on failure they
    // are wiped and not returned.
    const bool done = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k->data(), nonce) == 1
        && EVP_DecryptUpdate(ctx.get(), nullptr, &length, in, headerSize) == 1
        && EVP_DecryptUpdate(ctx.get(), out, &length, body, static_cast<int>(bodySize)) == 1
        && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, const_cast<unsigned char*>(body + bodySize))
            == 1
        && EVP_DecryptFinal_ex(ctx.get(), out + length, &length) == 1;
    if (!done) {
        OPENSSL_cleanse(plain.data(), plain.size());
        result.error = errorInvalidData;
        return result;
    }
    result.bytes = std::move(plain);
    return result;
}

} // namespace win
