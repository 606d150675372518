// Leaks from its own code what the leak check must still report under the project's suppressions:
// an OpenSSL key and RSA object, and a picture of the application's own image provider (the
// pixels Qt allocated for it, not only the picture's handle). Each leak has a function of its
// own, which its report names.
#include "app/qml/PreloadedImages.h"

// RSA_new is the older interface a caller of OpenSSL 3 may still reach for.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <QCoreApplication>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

namespace {

[[gnu::noinline]] void leakAKey()
{
    static_cast<void>(EVP_PKEY_new());
}

[[gnu::noinline]] void leakAnRsaObject()
{
    static_cast<void>(RSA_new());
}

[[gnu::noinline]] bool leakAPicture()
{
    QTemporaryDir folder;
    QImage drawn(256, 256, QImage::Format_ARGB32);
    drawn.fill(Qt::darkCyan);
    if (!folder.isValid() || !drawn.save(folder.filePath(QStringLiteral("probe.png"))))
        return false;
    PreloadedImageProvider provider(folder.path());
    QSize size;
    const QImage picture = provider.requestImage(QStringLiteral("probe.png"), &size, QSize());
    if (picture.isNull())
        return false;
    static_cast<void>(new QImage(picture));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    leakAKey();
    leakAnRsaObject();
    if (!leakAPicture()) {
        std::fprintf(stderr, "leak probe: its picture could not be written or read\n");
        return 2;
    }
    std::fprintf(stderr, "leak probe: leaked a key, an RSA object and a picture\n");
    return 0;
}
