#include "app/log/Log.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/ImageProviderWrapper.h"
#include "app/qml/QmlNetworkGuard.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QNetworkRequest>
#include <QSignalSpy>

#include <thread>

namespace {
struct LevelledLines : Log::Writer {
    void write(int level, const std::string& message) override { lines.push_back(std::to_string(level) + message); }
    std::vector<std::string> lines;
};

struct SolidProvider : QQuickImageProvider {
    SolidProvider()
        : QQuickImageProvider(QQuickImageProvider::Image)
    {
    }
    QImage requestImage(const QString&, QSize* size, const QSize&) override
    {
        QImage image(4, 4, QImage::Format_RGB32);
        if (size)
            *size = image.size();
        return image;
    }
};
} // namespace

TEST(QmlNetworkGuard, EveryRequestIsRefusedAfterTheCallReturns)
{
    auto lines = std::make_shared<LevelledLines>();
    Log::create()->addWriter(lines);
    QmlNetworkGuard guard;
    std::unique_ptr<QNetworkAccessManager> nam(guard.create(nullptr));

    QBuffer body;
    body.setData("never read");
    body.open(QIODevice::ReadOnly);
    QNetworkReply* reply = nam->post(QNetworkRequest(QUrl("http://user:secret@127.0.0.1:9/api")), &body);
    QSignalSpy finished(reply, &QNetworkReply::finished);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(finished.wait(2000));
    EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError);
    EXPECT_EQ(reply->errorString(), "Direct QML network requests are not allowed");
    EXPECT_EQ(reply->readAll(), QByteArray());
    EXPECT_EQ(body.pos(), 0);
    ASSERT_EQ(lines->lines.size(), 1u);
    EXPECT_EQ(lines->lines[0], "1[QML] Direct network request blocked: http://user@127.0.0.1:9/api");
}

TEST(BlurInterface, PostsFromAnyThreadEmitOnTheGuiThreadInOrder)
{
    auto* blur = BlurInterface::instance();
    QSignalSpy display(blur, &BlurInterface::displayBlur);
    QSignalSpy progress(blur, &BlurInterface::updateProgress);
    QSignalSpy hide(blur, &BlurInterface::hideBlur);
    std::thread worker([blur] {
        blur->postDisplayBlur("Updating to 5.23");
        blur->postUpdateProgress("50%", false);
        blur->postHideBlur();
    });
    worker.join();
    EXPECT_EQ(display.count(), 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return hide.count() == 1; }));
    ASSERT_EQ(display.count(), 1);
    EXPECT_EQ(display[0][1].toString(), "");
    EXPECT_EQ(progress[0][0].toString(), "50%");
}

TEST(ImageProviderWrapper, ForwardsAndNeverOwns)
{
    SolidProvider provider;
    {
        ImageProviderWrapper wrapper(&provider);
        QSize size;
        EXPECT_EQ(wrapper.requestImage("x", &size, {}).size(), QSize(4, 4));
    }
    ImageProviderWrapper empty(nullptr);
    EXPECT_TRUE(empty.requestImage("x", nullptr, {}).isNull());
    EXPECT_EQ(provider.requestImage("x", nullptr, {}).size(), QSize(4, 4)); // still alive
}
