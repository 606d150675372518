#pragma once

#include <QByteArray>

#include <string>

// Message digests by algorithm id: 0 is MD5 (16 bytes), 1 is SHA-256 (32 bytes). Any other id
// gives an empty array and logs "Unsupported algorithm". The digest is raw bytes; callers turn
// it into hexadecimal themselves.
QByteArray digest_bytes(int algorithm, const char* data, int size);
QByteArray digest_bytes(int algorithm, const QByteArray& data);
QByteArray digest_bytes(int algorithm, const std::string& data);
