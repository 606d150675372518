#pragma once

#include <libbrevano/error.h>

#include <memory>
#include <string>
#include <string_view>

namespace libbrevano {

// The service's RSA public key. The service keeps the private key; what `encrypt` produces is
// what a later start accepts as a saved password (`LoginByStoredPassword`).
class RsaPublicKey {
public:
    // Reads a PEM "PUBLIC KEY" block. Null with `error` set when the text is not an RSA key.
    static std::shared_ptr<RsaPublicKey> fromPem(std::string_view pem, Error& error);
    ~RsaPublicKey();

    RsaPublicKey(const RsaPublicKey&) = delete;
    RsaPublicKey& operator=(const RsaPublicKey&) = delete;

    // RSA-OAEP with SHA-256. An empty error means that `out` holds the encrypted bytes.
    // Thread-safe.
    Error encrypt(const std::string& plain, std::string& out) const;

    const std::string& pem() const { return pemText; }

private:
    struct Key;
    RsaPublicKey(std::unique_ptr<Key> key, std::string pem);

    std::unique_ptr<Key> key;
    std::string pemText;
};

} // namespace libbrevano
