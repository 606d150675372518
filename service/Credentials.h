#pragma once

#include <memory>
#include <optional>
#include <string>

namespace service {

// The secrets of one local service: its TLS certificate and key, and the RSA key pair that
// protects passwords on their way in (the client library encrypts with the public half).
struct Credentials {
    std::string certificatePem; // self-signed, for 127.0.0.1, ::1 and localhost; clients trust it explicitly
    std::string privateKeyPem;
    std::string passwordKeyPem; // RSA private key

    // Fresh credentials made in memory (for tests). Throws std::runtime_error.
    static Credentials generate();
    // The same around a password key made before: making one takes about half a CPU-second.
    static Credentials generate(std::string passwordKeyPem);
};

// The password key: decrypts what the client library encrypted with the public half.
class PasswordKey {
public:
    // Throws std::runtime_error when the text is not an RSA private key.
    explicit PasswordKey(const std::string& privatePem);
    ~PasswordKey();

    PasswordKey(const PasswordKey&) = delete;
    PasswordKey& operator=(const PasswordKey&) = delete;

    const std::string& publicPem() const { return publicText; }
    // RSA-OAEP with SHA-256; nothing when the bytes were not made with this key. Thread-safe.
    std::optional<std::string> decrypt(const std::string& encrypted) const;

private:
    struct Key;
    std::unique_ptr<Key> key;
    std::string publicText;
};

} // namespace service
