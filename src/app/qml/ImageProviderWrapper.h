#pragma once

#include <QPointer>
#include <QQuickAsyncImageProvider>
#include <QQuickImageProvider>

// The engine owns what it is given, so it gets these thin wrappers and the real providers stay
// with their owner. Deleting a wrapper never touches the wrapped provider.
class ImageProviderWrapper : public QQuickImageProvider {
public:
    explicit ImageProviderWrapper(QQuickImageProvider* provider);
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QQuickImageProvider* provider;
};

class AsyncImageProviderWrapper : public QQuickAsyncImageProvider {
public:
    explicit AsyncImageProviderWrapper(QQuickAsyncImageProvider* provider);
    // No response once the wrapped provider is gone.
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

private:
    QPointer<QQuickAsyncImageProvider> provider;
};
