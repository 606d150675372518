/*
 * Forwards the engine's picture requests to a provider owned elsewhere and answers with an empty
 * result when there is none.
 */
#include "app/qml/ImageProviderWrapper.h"

// The image type tells the engine which request method to call, so it is taken from the wrapped
// provider. That pointer is a plain one: the provider must outlive the requests.
ImageProviderWrapper::ImageProviderWrapper(QQuickImageProvider* provider)
    : QQuickImageProvider(provider ? provider->imageType() : QQuickImageProvider::Image)
    , provider(provider)
{
}

QImage ImageProviderWrapper::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    return provider ? provider->requestImage(id, size, requestedSize) : QImage();
}

QPixmap ImageProviderWrapper::requestPixmap(const QString& id, QSize* size, const QSize& requestedSize)
{
    return provider ? provider->requestPixmap(id, size, requestedSize) : QPixmap();
}

// Held by QPointer, which turns null when the provider is deleted.
AsyncImageProviderWrapper::AsyncImageProviderWrapper(QQuickAsyncImageProvider* provider)
    : provider(provider)
{
}

QQuickImageResponse* AsyncImageProviderWrapper::requestImageResponse(const QString& id, const QSize& requestedSize)
{
    return provider ? provider->requestImageResponse(id, requestedSize) : nullptr;
}
