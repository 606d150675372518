/*
 * Makes a local service's TLS certificate and keys as PEM text, and decrypts passwords with the
 * RSA key among them. generate() without an argument makes an RSA key and hands its PEM to the
 * other overload, which adds an EC key and a self-signed certificate. A PasswordKey is built from
 * the RSA key's PEM and derives the public half that clients encrypt with. Failures end in
 * exceptions, except in decrypt(), which answers nullopt.
 */
#include "service/Credentials.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace service {

namespace {

// Reports the oldest error in this thread's OpenSSL queue, then empties the queue so that a later
// failure is not blamed on leftovers.
[[noreturn]] void fail(const char* what)
{
    char text[256] = {};
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    ERR_clear_error();
    throw std::runtime_error(std::string(what) + ": " + text);
}

template <class Write> std::string toPem(Write write)
{
    BIO* bio = BIO_new(BIO_s_mem());
    if (!bio || write(bio) != 1) {
        BIO_free(bio);
        fail("Cannot write PEM");
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied before it is freed.
    std::string text(data, static_cast<std::size_t>(size));
    BIO_free(bio);
    return text;
}

void addExtension(X509* cert, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    // The certificate stands as both issuer and subject because it signs itself.
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext || X509_add_ext(cert, ext, -1) != 1) {
        X509_EXTENSION_free(ext);
        fail("Cannot add a certificate extension");
    }
    // X509_add_ext stores a copy, so ext is freed on success too.
    X509_EXTENSION_free(ext);
}

} // namespace

Credentials Credentials::generate()
{
    EVP_PKEY* rsa = EVP_RSA_gen(2048);
    if (!rsa)
        fail("Cannot make the password key");
    std::string passwordKeyPem
        = toPem([rsa](BIO* bio) { return PEM_write_bio_PrivateKey(bio, rsa, nullptr, nullptr, 0, nullptr, nullptr); });
    EVP_PKEY_free(rsa);
    return generate(std::move(passwordKeyPem));
}

Credentials Credentials::generate(std::string passwordKeyPem)
{
    Credentials out;
    EVP_PKEY* tlsKey = EVP_EC_gen("P-256");
    if (!tlsKey)
        fail("Cannot make the TLS key");
    X509* cert = X509_new();
    // Versions count from zero: 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting an hour in the past lets a client whose clock runs a little behind accept the
    // certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 7L * 24 * 3600);
    X509_set_pubkey(cert, tlsKey);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Brevano local service"), -1, -1, 0);
    X509_set_issuer_name(cert, name);
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
    // Signing comes last, since the signature covers the name, dates, key and extensions set
    // above.
    if (X509_sign(cert, tlsKey, EVP_sha256()) == 0) {
        X509_free(cert);
        EVP_PKEY_free(tlsKey);
        fail("Cannot sign the certificate");
    }
    out.certificatePem = toPem([cert](BIO* bio) { return PEM_write_bio_X509(bio, cert); });
    out.privateKeyPem = toPem(
        [tlsKey](BIO* bio) { return PEM_write_bio_PrivateKey(bio, tlsKey, nullptr, nullptr, 0, nullptr, nullptr); });
    X509_free(cert);
    EVP_PKEY_free(tlsKey);
    out.passwordKeyPem = std::move(passwordKeyPem);
    return out;
}

struct PasswordKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

PasswordKey::PasswordKey(const std::string& privatePem)
    : key(std::make_unique<Key>())
{
    BIO* bio = BIO_new_mem_buf(privatePem.data(), static_cast<int>(privatePem.size()));
    key->pkey = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key->pkey)
        fail("Cannot read the password key");
    // Other key types, such as EC, parse above as well, but the OAEP padding in decrypt() needs
    // RSA.
    if (EVP_PKEY_base_id(key->pkey) != EVP_PKEY_RSA)
        throw std::runtime_error("Cannot read the password key: not an RSA key");
    publicText = toPem([this](BIO* bio) { return PEM_write_bio_PUBKEY(bio, key->pkey); });
}

PasswordKey::~PasswordKey() = default;

std::optional<std::string> PasswordKey::decrypt(const std::string& encrypted) const
{
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key->pkey, nullptr);
    if (!ctx)
        return std::nullopt;
    std::optional<std::string> result;
    std::size_t size = 0;
    const auto* in = reinterpret_cast<const unsigned char*>(encrypted.data());
    // The padding and both digests must match what the client encrypts with. The last call has no
    // output buffer and so asks for an upper bound on the size: 256 bytes for a 2048-bit key.
    if (EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_OAEP_PADDING) > 0
        && EVP_PKEY_CTX_set_rsa_oaep_md(ctx, EVP_sha256()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(ctx, EVP_sha256()) > 0
        && EVP_PKEY_decrypt(ctx, nullptr, &size, in, encrypted.size()) > 0) {
        std::string plain(size, '\0');
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char*>(plain.data()), &size, in, encrypted.size()) > 0) {
            // The second call has set size to the true length, so a 10-byte password shrinks the
            // text from 256 bytes to 10. An empty password gives an empty string, not nullopt.
            plain.resize(size);
            result = std::move(plain);
        }
    }
    EVP_PKEY_CTX_free(ctx);
    // Errors of a failed decryption would otherwise wait in the queue and turn up in a later
    // fail().
    ERR_clear_error();
    return result;
}

} // namespace service
