#include <libbrevano/rsa.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

namespace libbrevano {

namespace {
std::string opensslError(const char* what)
{
    char text[256] = {};
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return what;
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}
} // namespace

struct RsaPublicKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

RsaPublicKey::RsaPublicKey(std::unique_ptr<Key> key, std::string pem)
    : key(std::move(key))
    , pemText(std::move(pem))
{
}

RsaPublicKey::~RsaPublicKey() = default;

std::shared_ptr<RsaPublicKey> RsaPublicKey::fromPem(std::string_view pem, Error& error)
{
    ERR_clear_error();
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (!bio) {
        error = Error(opensslError("Cannot read public key"));
        return nullptr;
    }
    auto key = std::make_unique<Key>();
    key->pkey = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    if (!key->pkey) {
        error = Error(opensslError("Cannot read public key"));
        return nullptr;
    }
    if (EVP_PKEY_base_id(key->pkey) != EVP_PKEY_RSA) {
        error = Error("Cannot read public key: not an RSA key");
        return nullptr;
    }
    error = Error();
    return std::shared_ptr<RsaPublicKey>(new RsaPublicKey(std::move(key), std::string(pem)));
}

Error RsaPublicKey::encrypt(const std::string& plain, std::string& out) const
{
    ERR_clear_error();
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key->pkey, nullptr);
    if (!ctx)
        return Error(opensslError("Cannot encrypt"));
    Error result;
    std::size_t size = 0;
    if (EVP_PKEY_encrypt_init(ctx) <= 0 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) <= 0
        || EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha256()) <= 0 || EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha256()) <= 0
        || EVP_PKEY_encrypt(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(plain.data()), plain.size())
            <= 0) {
        result = Error(opensslError("Cannot encrypt"));
    } else {
        std::string buffer(size, '\0');
        if (EVP_PKEY_encrypt(ctx, reinterpret_cast<unsigned char*>(buffer.data()), &size,
                reinterpret_cast<const unsigned char*>(plain.data()), plain.size())
            <= 0) {
            result = Error(opensslError("Cannot encrypt"));
        } else {
            buffer.resize(size);
            out = std::move(buffer);
        }
    }
    EVP_PKEY_CTX_free(ctx);
    return result;
}

} // namespace libbrevano
