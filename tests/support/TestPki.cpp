#include "support/TestPki.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertDeleter {
    void operator()(X509* cert) const { X509_free(cert); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertPtr = std::unique_ptr<X509, CertDeleter>;

void check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    check(ext != nullptr, "extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// issuer and issuerKey null: self-signed authority.
CertPtr makeCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer, EVP_PKEY* issuerKey)
{
    CertPtr cert(X509_new());
    check(cert != nullptr, "X509_new");
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 7 * 24 * 3600);
    X509_set_pubkey(cert.get(), key);
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(
        name, "O", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("Brevano tests"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    const bool authority = issuer == nullptr;
    X509* signer = authority ? cert.get() : issuer;
    X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
    if (authority) {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    } else {
        addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
        addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
        addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
        addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,IP:::1,DNS:localhost");
        addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
    }
    check(X509_sign(cert.get(), authority ? key : issuerKey, EVP_sha256()) > 0, "X509_sign");
    return cert;
}

KeyPtr makeKey()
{
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "EVP_EC_gen");
    return key;
}

QByteArray drain(BIO* bio)
{
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    QByteArray out(data, size);
    BIO_free(bio);
    return out;
}

QSslCertificate toQt(X509* cert)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    return QSslCertificate(drain(bio), QSsl::Pem);
}

QSslKey toQt(EVP_PKEY* key)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey_traditional(bio, key, nullptr, nullptr, 0, nullptr, nullptr);
    return QSslKey(drain(bio), QSsl::Ec, QSsl::Pem);
}

QSslConfiguration serverConfig(const QSslCertificate& cert, const QSslKey& key)
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(cert);
    config.setPrivateKey(key);
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    return config;
}

TestPki generate()
{
    TestPki pki;
    auto caKey = makeKey();
    auto ca = makeCertificate(caKey.get(), "Brevano test authority", 1, nullptr, nullptr);
    auto serverKey = makeKey();
    auto server = makeCertificate(serverKey.get(), "127.0.0.1", 2, ca.get(), caKey.get());

    auto strangerCaKey = makeKey();
    auto strangerCa = makeCertificate(strangerCaKey.get(), "Unknown authority", 1, nullptr, nullptr);
    auto strangerKey = makeKey();
    auto stranger = makeCertificate(strangerKey.get(), "127.0.0.1", 2, strangerCa.get(), strangerCaKey.get());

    pki.authority = toQt(ca.get());
    pki.server = toQt(server.get());
    pki.serverKey = toQt(serverKey.get());
    pki.strangerServer = toQt(stranger.get());
    pki.strangerKey = toQt(strangerKey.get());
    check(!pki.server.isNull() && !pki.serverKey.isNull() && !pki.strangerKey.isNull(), "conversion to Qt");
    return pki;
}

} // namespace

QSslConfiguration TestPki::serverConfiguration() const
{
    return serverConfig(server, serverKey);
}

QSslConfiguration TestPki::strangerServerConfiguration() const
{
    return serverConfig(strangerServer, strangerKey);
}

QSslConfiguration TestPki::clientConfiguration() const
{
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(authority);
    return config;
}

const TestPki& TestPki::instance()
{
    static const TestPki pki = generate();
    return pki;
}

} // namespace testsupport
