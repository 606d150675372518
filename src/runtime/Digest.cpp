#include "runtime/Digest.h"

#include "app/log/Log.h"

#include <QCryptographicHash>

QByteArray digest_bytes(int algorithm, const char* data, int size)
{
    QCryptographicHash::Algorithm kind;
    switch (algorithm) {
    case 0: kind = QCryptographicHash::Md5; break;
    case 1: kind = QCryptographicHash::Sha256; break;
    default: LOG(error, "Unsupported algorithm"); return {};
    }
    return QCryptographicHash::hash(QByteArrayView(data, size < 0 ? 0 : size), kind);
}

QByteArray digest_bytes(int algorithm, const QByteArray& data)
{
    return digest_bytes(algorithm, data.constData(), static_cast<int>(data.size()));
}

QByteArray digest_bytes(int algorithm, const std::string& data)
{
    return digest_bytes(algorithm, data.data(), static_cast<int>(data.size()));
}
