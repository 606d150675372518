// App icons in QML: the "appicon" provider hands a QML Image the cached file's picture, decoded
// off the GUI thread, and the icons controller sets an item's source only once its icon is there,
// with one download for all the items that wait for it.
#include "app/qml/ImageProviderWrapper.h"
#include "catalogue/icons/IconCache.h"
#include "catalogue/qml/AppIconImageProvider.h"
#include "catalogue/qml/AppIconsController.h"

#include "support/CatalogueFixture.h"
#include "support/FakeWebServiceContext.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestImages.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickAsyncImageProvider>
#include <QQuickItem>
#include <QQuickTextureFactory>
#include <QQuickWindow>
#include <QSaveFile>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThreadPool>

#include <future>
#include <mutex>
#include <utility>
#include <vector>

namespace cataloguetest {
namespace {

using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;

class AppIconsTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        ASSERT_TRUE(server.listen());
        png = testsupport::pngBytes(QSize(24, 16), Qt::blue);
        server.route("/ok.png", [this](const LoopbackHttpServer::Exchange& exchange) { held.push_back(exchange); });
        server.route("/missing.png", [](const LoopbackHttpServer::Exchange& exchange) { exchange.respond(404); });
        data.apps.resize(2);
        data.apps[0].id = 42;
        data.apps[0].firstExtraText = server.url(QStringLiteral("/ok.png")).toString();
        data.apps[0].secondExtraText = QStringLiteral("h");
        data.apps[1].id = 43;
        data.apps[1].firstExtraText = server.url(QStringLiteral("/missing.png")).toString();
        data.apps[1].secondExtraText = QStringLiteral("h");
        cache = std::make_unique<IconCache>(nullptr, dir.path() + QStringLiteral("/icons"));
        cache->load_cached_paths(data);
        engine.addImageProvider(QStringLiteral("appicon"), new AsyncImageProviderWrapper(&provider));
        controller.setCacheSource([this] { return cache.get(); });
    }

    QObject* image(const QByteArray& body = "Image {}")
    {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\n" + body, QUrl());
        QObject* item = component.create();
        EXPECT_TRUE(item) << component.errorString().toStdString();
        items.emplace_back(item);
        return item;
    }

    // The icons fetched, the first one's answered: true once it is cached.
    bool cacheTheFirstIcon()
    {
        QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
        cache->update_icons(data);
        if (!waitUntil([&] { return held.size() == 1; }))
            return false;
        answerHeld();
        return waitUntil([&] { return completed.count() >= 1 && cache->is_cached(42); });
    }

    void answerHeld()
    {
        for (const auto& exchange : held)
            exchange.respond(200, png);
        held.clear();
    }

    FakeWebServiceContext web;
    LoopbackHttpServer server;
    std::vector<LoopbackHttpServer::Exchange> held;
    QByteArray png;
    InitialData data;
    std::unique_ptr<IconCache> cache;
    AppIconImageProvider provider { [this] { return cache.get(); } };
    QQmlEngine engine;
    AppIconsController controller;
    std::vector<std::unique_ptr<QObject>> items;
};

} // namespace

TEST_F(AppIconsTest, ItemsWaitingForOneIconShareItsDownloadAndGetItsSource)
{
    cache->update_icons(data);
    QObject* first = image();
    QObject* second = image();
    QObject* third = image();
    const QString source = QStringLiteral("image://appicon/42");
    for (QObject* item : { first, second, third, first })
        controller.load(source, item);
    EXPECT_TRUE(first->property("source").toString().isEmpty()) << "not before it is there";

    QObject* failing = image();
    controller.load(QStringLiteral("image://appicon/43"), failing);

    ASSERT_TRUE(waitUntil([&] { return !held.empty(); }));
    answerHeld();
    ASSERT_TRUE(waitUntil([&] { return third->property("source").toString() == source; }));
    for (QObject* item : { first, second, third }) {
        EXPECT_EQ(item->property("source").toString(), source);
        EXPECT_TRUE(waitUntil([&] { return item->property("status").toInt() == 1; })) << "Image.Ready";
        EXPECT_EQ(item->property("implicitWidth").toInt(), 24);
    }
    // The other icon's request goes beside this one's and may come in after it.
    EXPECT_TRUE(waitUntil([&] { return server.requests().count() >= 2; })) << "each icon asked for";
    EXPECT_EQ(server.requests().count(), 2) << "one download per icon";
    EXPECT_TRUE(failing->property("source").toString().isEmpty());

    // Cached now: the source is set during the call; other sources pass unchanged.
    QObject* late = image();
    controller.load(source, late);
    EXPECT_EQ(late->property("source").toString(), source);
    for (const char* other : { "qrc:/qt/qml/brevano/content/assets/game.svg", "image://appicon/four" }) {
        controller.load(QString::fromLatin1(other), late);
        EXPECT_EQ(late->property("source").toString(), QString::fromLatin1(other));
    }
    // Answered before the engine goes: Qt Quick cancels a request still open then, and the
    // response, answered later to nobody, is never deleted (a leak in the next test's report).
    EXPECT_TRUE(waitUntil([&] { return late->property("status").toInt() == 3; })) << "Image.Error";
}

TEST_F(AppIconsTest, ProviderGivesTheFileAtItsOwnSizeOrNothing)
{
    ASSERT_TRUE(cacheTheFirstIcon());

    QObject* shown = image("Image { source: \"image://appicon/42\"; sourceSize.width: 8 }");
    ASSERT_TRUE(waitUntil([&] { return shown->property("status").toInt() == 1; }));
    EXPECT_EQ(shown->property("implicitWidth").toInt(), 24) << "never scaled";
    QSize size;
    EXPECT_EQ(provider.image(QStringLiteral("42"), &size).size(), QSize(24, 16));
    EXPECT_EQ(size, QSize(24, 16));

    // Qt Quick's image-reader thread asks while the GUI thread waits for it, as while an engine
    // goes: the reader gets its response without the GUI thread, which answers once it runs.
    auto asked
        = std::async(std::launch::async, [&] { return provider.requestImageResponse(QStringLiteral("42"), {}); });
    ASSERT_EQ(asked.wait_for(testsupport::walkStepBound), std::future_status::ready) << "the reader waited";
    std::unique_ptr<QQuickImageResponse> response(asked.get());
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->image().size(), QSize(24, 16));

    for (const char* id : { "43", "letters", "77" })
        EXPECT_TRUE(provider.image(QString::fromLatin1(id)).isNull()) << id;
    QObject* missing = image("Image { source: \"image://appicon/77\" }");
    EXPECT_TRUE(waitUntil([&] { return missing->property("status").toInt() == 3; })) << "Image.Error";
}

// The provider decodes the icon's file on the thread pool, not on the GUI thread: while the pool
// is busy, the GUI thread answers the provider's requests and draws a window whose icon is not
// decoded yet, the icon keeping its place empty; the pictures come once the pool gets to them.
TEST_F(AppIconsTest, IconsAreDecodedOnThePoolWhileTheWindowDraws)
{
    ASSERT_TRUE(cacheTheFirstIcon());

    // Every thread of the pool waits until released. The test ends only once each has left: its
    // semaphores go with it, and a thread a loaded machine held back between its start and its
    // wait waited on them gone, for good (the program never ended).
    QThreadPool* pool = QThreadPool::globalInstance();
    struct Held {
        QSemaphore started, release, left;
        int threads = 0;
        bool released = false;
        void letGo()
        {
            if (!std::exchange(released, true))
                release.release(threads);
        }
        ~Held()
        {
            letGo();
            left.acquire(threads);
        }
    } held;
    held.threads = pool->maxThreadCount();
    for (int i = 0; i < held.threads; ++i)
        pool->start([&held] {
            held.started.release();
            held.release.acquire();
            held.left.release();
        });
    ASSERT_TRUE(held.started.tryAcquire(held.threads, testsupport::walkStepBoundMs));

    QQuickWindow window;
    window.resize(64, 64);
    // Not from the pixmap cache, where an earlier test may have left the picture decoded.
    QObject* shown = image("Image { width: 24; height: 16; cache: false; source: \"image://appicon/42\" }");
    auto* item = qobject_cast<QQuickItem*>(shown);
    ASSERT_TRUE(item);
    item->setParentItem(window.contentItem());
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return frames.count() >= 1; }));
    EXPECT_EQ(shown->property("status").toInt(), 2) << "Image.Loading at the window's first frame";
    EXPECT_EQ(item->width(), 24) << "its place kept";

    // Asked as the reader asks: its answer, queued to this thread, has run when the fence returns.
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(QStringLiteral("42"), {}));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(0)));
    EXPECT_EQ(finished.count(), 0) << "decoded on the GUI thread";
    EXPECT_EQ(shown->property("status").toInt(), 2);

    held.letGo();
    ASSERT_TRUE(finished.count() == 1 || finished.wait(testsupport::walkStepBoundMs));
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->image().size(), QSize(24, 16));
    EXPECT_TRUE(waitUntil([&] { return shown->property("status").toInt() == 1; })) << "Image.Ready";
    EXPECT_EQ(shown->property("implicitWidth").toInt(), 24);
    item->setParentItem(nullptr);
}

// An item given its icon's address while the icon was there may ask for it after a new download of
// it began (the file changed): the picture comes when the download ends, and no failure shows.
TEST_F(AppIconsTest, AnIconAskedForDuringItsDownloadComesWhenTheDownloadEnds)
{
    cache->update_icons(data);
    ASSERT_TRUE(waitUntil([&] { return held.size() == 1; }));
    QObject* shown = image("Image { source: \"image://appicon/42\" }");
    // The provider answers on a later turn of the event loop: several turns pass.
    ASSERT_TRUE(testsupport::passTimers(std::chrono::milliseconds(100)));
    EXPECT_NE(shown->property("status").toInt(), 3) << "Image.Error while the download runs";
    answerHeld();
    ASSERT_TRUE(waitUntil([&] { return shown->property("status").toInt() == 1; })) << "Image.Ready";
    EXPECT_EQ(shown->property("implicitWidth").toInt(), 24);
}

// A cached file that no longer reads as a picture (another client of the user spoilt it) is
// fetched again as the item asks for it: the item shows the picture once that download ends,
// never the failure that makes it a tile of the game's initials.
TEST_F(AppIconsTest, AFileThatIsNoPictureIsFetchedAgainForTheItemThatAsked)
{
    ASSERT_TRUE(cacheTheFirstIcon());
    QSaveFile spoilt(cache->local_path(42));
    ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly));
    spoilt.write("<html>not a picture</html>");
    ASSERT_TRUE(spoilt.commit());

    QObject* shown = image("Image { cache: false; source: \"image://appicon/42\" }");
    ASSERT_TRUE(waitUntil([&] { return held.size() == 1; })) << "fetched again";
    EXPECT_NE(shown->property("status").toInt(), 3) << "Image.Error while the download runs";
    answerHeld();
    ASSERT_TRUE(waitUntil([&] { return shown->property("status").toInt() != 2; })) << "no longer Image.Loading";
    EXPECT_EQ(shown->property("status").toInt(), 1) << "Image.Ready";
    EXPECT_EQ(shown->property("implicitWidth").toInt(), 24);
}

// A response the engine left behind may be answered in a later event loop, after its provider
// and what its source named are gone: it then answers no image without asking the source.
TEST_F(AppIconsTest, AResponseOutlivingItsProviderAnswersWithoutItsSource)
{
    bool asked = false;
    std::unique_ptr<QQuickImageResponse> response;
    {
        AppIconImageProvider gone([&] {
            asked = true;
            return cache.get();
        });
        response.reset(gone.requestImageResponse(QStringLiteral("42"), {}));
    }
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    ASSERT_TRUE(finished.wait(testsupport::walkStepBoundMs));
    EXPECT_FALSE(asked);
    EXPECT_EQ(response->textureFactory(), nullptr);
}

// An engine that ends while icons are on their way cancels their responses, and would delete them
// only on a `finished` that reaches nobody by then: they go with the provider, which its owner ends
// after the engine. One still held by an engine (not cancelled) stays the engine's.
TEST_F(AppIconsTest, ResponsesTheEndingEngineCancelledGoWithTheProvider)
{
    // What the engine was handed, as the start-up's wrapper hands it on.
    class Recording : public QQuickAsyncImageProvider {
    public:
        explicit Recording(AppIconImageProvider* provider)
            : provider(provider)
        {
        }
        QQuickImageResponse* requestImageResponse(const QString& id, const QSize& size) override
        {
            QQuickImageResponse* response = provider->requestImageResponse(id, size);
            std::lock_guard lock(mutex);
            handed.emplace_back(response);
            return response;
        }
        std::vector<QPointer<QQuickImageResponse>> responses()
        {
            std::lock_guard lock(mutex);
            return handed;
        }

    private:
        AppIconImageProvider* provider;
        std::mutex mutex;
        std::vector<QPointer<QQuickImageResponse>> handed;
    };

    cache->update_icons(data);
    ASSERT_TRUE(waitUntil([&] { return held.size() == 1; }));
    auto icons = std::make_unique<AppIconImageProvider>([this] { return cache.get(); });
    auto* recording = new Recording(icons.get());
    auto ending = std::make_unique<QQmlEngine>();
    ending->addImageProvider(QStringLiteral("appicon"), recording);
    QQmlComponent component(ending.get());
    // Not from the pictures that earlier tests of the program left in Qt Quick's cache: asked anew.
    component.setData("import QtQuick\nImage { cache: false; source: \"image://appicon/42\" }", QUrl());
    std::unique_ptr<QObject> shown(component.create());
    ASSERT_TRUE(shown) << component.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !recording->responses().empty(); }));
    const auto engineHeld = recording->responses();
    std::unique_ptr<QQuickImageResponse> kept(icons->requestImageResponse(QStringLiteral("42"), {}));
    const QPointer<QQuickImageResponse> alive(kept.get());

    shown.reset();
    ending.reset();
    icons.reset();
    for (const auto& response : engineHeld)
        EXPECT_TRUE(response.isNull()) << "a response the ending engine left behind";
    EXPECT_FALSE(alive.isNull()) << "the response the engine never cancelled stays its owner's";
    answerHeld();
}

TEST_F(AppIconsTest, AnItemGoneBeforeItsIconIsLeftAlone)
{
    cache->update_icons(data);
    QObject* kept = image();
    QObject* gone = image();
    const QString source = QStringLiteral("image://appicon/42");
    controller.load(source, gone);
    controller.load(source, kept);
    items.erase(std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.get() == gone; }));
    ASSERT_TRUE(waitUntil([&] { return !held.empty(); }));
    answerHeld();
    ASSERT_TRUE(waitUntil([&] { return kept->property("source").toString() == source; }));

    // Without a cache nothing changes.
    cache.reset();
    QObject* later = image();
    controller.load(QStringLiteral("image://appicon/42"), later);
    EXPECT_TRUE(later->property("source").toString().isEmpty());
    EXPECT_TRUE(provider.image(QStringLiteral("42")).isNull());
}

} // namespace cataloguetest
