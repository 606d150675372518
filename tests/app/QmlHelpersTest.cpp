#include "app/log/Log.h"
#include "app/qml/BlurInterface.h"
#include "app/qml/ImageProviderWrapper.h"
#include "app/qml/LeftPageCollector.h"
#include "app/qml/PreloadedImages.h"
#include "app/qml/QmlNetworkGuard.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QNetworkRequest>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>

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
    EXPECT_TRUE(finished.wait(testsupport::walkStepBoundMs));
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

namespace {
// A 16x8 picture whose every pixel depends on its place and on the seed.
QImage pattern(int seed)
{
    QImage image(16, 8, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 15, y * 30, seed));
    }
    return image;
}
} // namespace

TEST(PreloadedImages, APreloadIsHandedOutOnceAndLaterRequestsReadTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("sign-in.png"));
    ASSERT_TRUE(pattern(1).save(file));
    PreloadedImages::start({ file });
    PreloadedImages::start({ file }); // started once
    PreloadedImageProvider provider(folder.path());
    QSize size;
    EXPECT_EQ(provider.requestImage(QStringLiteral("sign-in.png"), &size, {}).convertToFormat(QImage::Format_RGB32),
        pattern(1));
    EXPECT_EQ(size, QSize(16, 8));
    // The file changed since: the preload is spent, so the picture comes from the file.
    ASSERT_TRUE(pattern(2).save(file));
    EXPECT_EQ(provider.requestImage(QStringLiteral("sign-in.png"), nullptr, {}).convertToFormat(QImage::Format_RGB32),
        pattern(2));
    EXPECT_EQ(PreloadedImages::take(file).convertToFormat(QImage::Format_RGB32), pattern(2));
}

// A preload forgotten (its screen will not come) is not handed out later: the file is read then.
TEST(PreloadedImages, AForgottenPreloadIsNotHandedOut)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("loading.png"));
    ASSERT_TRUE(pattern(4).save(file));
    PreloadedImages::start({ file });
    PreloadedImages::forget(file);
    PreloadedImages::forget(file); // nothing left to drop
    ASSERT_TRUE(pattern(5).save(file));
    EXPECT_EQ(PreloadedImages::take(file).convertToFormat(QImage::Format_RGB32), pattern(5));
}

TEST(PreloadedImages, RequestedSizesScaleAsForAFileAndAMissingPictureIsNull)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(pattern(3).save(folder.filePath(QStringLiteral("p.png"))));
    PreloadedImageProvider provider(folder.path());
    const struct {
        QSize requested;
        QSize shown;
    } cases[] = {
        { {}, { 16, 8 } },
        { { 0, 0 }, { 16, 8 } },
        { { 8, 0 }, { 8, 4 } },
        { { 0, 2 }, { 4, 2 } },
        { { 5, 5 }, { 5, 5 } },
    };
    for (const auto& c : cases) {
        QSize size;
        EXPECT_EQ(provider.requestImage(QStringLiteral("p.png"), &size, c.requested).size(), c.shown)
            << c.requested.width() << "x" << c.requested.height();
        EXPECT_EQ(size, QSize(16, 8));
    }
    QSize size(1, 1);
    EXPECT_TRUE(provider.requestImage(QStringLiteral("absent.png"), &size, {}).isNull());
    EXPECT_TRUE(size.isEmpty());
}

TEST(LeftPageCollector, WhatALeftPageHeldGoesOnlyAfterTheChange)
{
    // Each page holds an object its script made (owned by the script engine, as the native
    // values handed to a page are); the second page replaces the first.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Loader {
            property Component first: Item { property var held: holder.createObject(null) }
            property Component second: Item { property var held: holder.createObject(null) }
            property Component holder: Component { QtObject {} }
            sourceComponent: first
        })",
        QUrl());
    std::unique_ptr<QObject> loader(component.create());
    ASSERT_TRUE(loader) << component.errorString().toStdString();
    const auto heldByPage = [&] {
        return QPointer<QObject>(
            QQmlProperty::read(loader->property("item").value<QObject*>(), "held").value<QObject*>());
    };
    const QPointer<QObject> leftBehind = heldByPage();
    ASSERT_TRUE(leftBehind);

    LeftPageCollector collector(engine, *loader, std::chrono::milliseconds(200));
    QSignalSpy collections(&collector, &LeftPageCollector::collected);
    const auto settle = [](int milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    loader->setProperty("sourceComponent", loader->property("second"));
    const QPointer<QObject> shown = heldByPage();
    settle(50);
    EXPECT_TRUE(leftBehind) << "with no script work, nothing collects it before the delay";
    EXPECT_EQ(collections.count(), 0);
    settle(600);
    EXPECT_EQ(collections.count(), 1);
    EXPECT_FALSE(leftBehind) << "the left page's object outlived the collection";
    EXPECT_TRUE(shown) << "the page on show lost what it holds";
}

TEST(LeftPageCollector, TheWindowLetsGoOfWhatItDrewOnlyOnceTheChangesSettle)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        Loader {
            property Component first: Item {}
            property Component second: Item {}
            sourceComponent: first
        })",
        QUrl());
    QQuickWindow window;
    std::unique_ptr<QObject> loader(component.create());
    ASSERT_TRUE(loader) << component.errorString().toStdString();
    qobject_cast<QQuickItem*>(loader.get())->setParentItem(window.contentItem());

    // When each change and each release came: a loaded machine may run the test's own steps
    // later than it meant, so what is asked is read off these, not off the steps' pauses.
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds delay(200);
    std::vector<QQuickWindow*> released;
    std::vector<Clock::time_point> releasedAt;
    LeftPageCollector collector(engine, *loader, delay, nullptr, [&](QQuickWindow& w) {
        released.push_back(&w);
        releasedAt.push_back(Clock::now());
    });
    std::vector<Clock::time_point> changedAt;
    const auto change = [&](const char* page) {
        changedAt.push_back(Clock::now());
        loader->setProperty("sourceComponent", loader->property(page));
    };
    // Two changes inside the delay: one release, the delay after the last.
    change("second");
    testsupport::waitUntil([] { return false; }, std::chrono::milliseconds(120));
    change("first");
    ASSERT_TRUE(testsupport::waitUntil([&] { return !releasedAt.empty() && releasedAt.back() > changedAt.back(); }))
        << "released after the last change";
    ASSERT_TRUE(testsupport::passTimers(delay)) << "no second release after it";
    // The collector's timer is a coarse one, which may fire a twentieth of its interval early.
    const auto earliest = delay - delay / 20;
    for (const auto at : releasedAt)
        for (const auto changed : changedAt)
            EXPECT_FALSE(changed <= at && at - changed < earliest) << "released while the pages were still changing";
    if (changedAt[1] - changedAt[0] < delay)
        EXPECT_EQ(released.size(), 1u);
    EXPECT_EQ(released.back(), &window);
}
