// The picture cache behind "image://cache/...": resources, the disk cache and its file names, the
// download's retries and host switch, the one report per banner picture, the trim.
#include "analytics/CachedImageProvider.h"
#include "support/FakeAnalyticsContext.h"
#include "support/FakeWebServiceContext.h"
#include "support/LogKeeper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestImages.h"
#include "support/TestPki.h"
#include "support/TestSupport.h"
#include "support/TrustedTestAuthority.h"
#include "support/services/FakeMetricEdge.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace {

class CachedImageProviderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LogKeeper::install();
        LogKeeper::clear();
        ASSERT_TRUE(authority.trusted);
        ASSERT_TRUE(server.listenTls(testsupport::TestPki::instance().serverConfiguration()));
        // The service's own host, whose authority its requests trust.
        web.endpoints = { server.baseAddress() };
        server.setDefaultHandler([this](const LoopbackHttpServer::Exchange& e) { answer(e); });
        options.primaryPrefix = server.baseAddress() + QStringLiteral("/cdn-banners/");
        options.fallbackPrefix = server.baseAddress() + QStringLiteral("/cdn-banners-fallback/");
        options.cacheDir = cache.path();
        options.trimDelayMs = 200;
        provider = std::make_unique<CachedImageProvider>(options);
        sender
            = std::make_unique<testsupport::FakeMetricEdge>(nullptr, std::make_shared<testsupport::ServiceJournal>());
        analytics.sender = sender.get();
    }

    // Asks as the engine does and waits for the answer; the response is the caller's.
    std::unique_ptr<CachedImageResponse> fetch(const QString& id, QSize size = {})
    {
        std::unique_ptr<CachedImageResponse> response(
            static_cast<CachedImageResponse*>(provider->requestImageResponse(id, size)));
        bool finished = false;
        QObject::connect(response.get(), &QQuickImageResponse::finished, [&finished] { finished = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return finished; })) << id.toStdString();
        return response;
    }

    QStringList targets() const
    {
        QStringList paths;
        for (const auto& request : server.requests())
            paths << QString::fromUtf8(request.target);
        return paths;
    }

    testsupport::TempDir cache;
    testsupport::TrustedTestAuthority authority;
    FakeWebServiceContext web;
    FakeAnalyticsContext analytics;
    LoopbackHttpServer server;
    CachedImageProvider::Options options;
    std::unique_ptr<CachedImageProvider> provider;
    std::unique_ptr<testsupport::FakeMetricEdge> sender;
    std::function<void(const LoopbackHttpServer::Exchange&)> answer = [](const LoopbackHttpServer::Exchange& e) {
        e.respond(200, testsupport::pngBytes(QSize(400, 400)), { { "Content-Type", "image/png" } });
    };
};

// A 64x64 gradient as JPEG: half its bytes still decode as a picture (its lower part grey).
QByteArray gradientJpeg()
{
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, QColor(x * 4, y * 4, (x * y) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return jpeg;
}

} // namespace

TEST(CachedImageFormat, ByteSizesKeepThreeDigitsOrAWholeNumber)
{
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        { 0, "0 B" },
        { 1023, "1023 B" },
        { 1024, "1 KB" },
        { 1536, "1.5 KB" },
        { 1048575, "1023 KB" },
        { 134217728, "128 MB" },
        { 3ull << 30, "3 GB" },
        { 1ull << 40, "1 TB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatByteSize(c.bytes).toStdString(), c.text) << c.bytes;
}

// One file per address: the digest of the whole address (query too) and its path's suffix when
// that names a format the cache can write; any other (none, a page's) gives PNG.
TEST_F(CachedImageProviderTest, CacheFileNamesFollowTheAddress)
{
    const QString plain = QFileInfo(provider->cacheFilePath("https://h/a/b.png")).fileName();
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}\\.png$").match(plain).hasMatch()) << plain.toStdString();
    EXPECT_NE(plain, QFileInfo(provider->cacheFilePath("https://h/a/b.png?v=2")).fileName());
    for (const char* address : { "https://h/a/b", "https://h/a/b.php", "https://h/a/b." }) {
        const QString name = QFileInfo(provider->cacheFilePath(address)).fileName();
        EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}\\.png$").match(name).hasMatch())
            << address << " " << name.toStdString();
    }
    EXPECT_EQ(QFileInfo(provider->cacheFilePath("https://h/a/b")).absolutePath(), QDir(cache.path()).absolutePath());
}

// A resource address never reaches the network; a missing one ends with the resource's error.
TEST_F(CachedImageProviderTest, AMissingResourceFailsWithoutANetworkRequest)
{
    const auto response = fetch("qrc:/no/such/picture.png");
    EXPECT_TRUE(response->result().isNull());
    EXPECT_EQ(response->errorString(), "Loading the \"qrc:/no/such/picture.png\" image failed");
    EXPECT_EQ(server.requestCount(), 0);
}

// The requested size scales the picture keeping its proportions: both sides as a box it fits in,
// one side alone (the other 0) as that side, never larger than the picture is.
TEST_F(CachedImageProviderTest, TheRequestedSizeScalesKeepingProportions)
{
    answer = [](const LoopbackHttpServer::Exchange& e) {
        e.respond(200, testsupport::pngBytes(QSize(400, 200)), { { "Content-Type", "image/png" } });
    };
    const struct {
        QSize requested;
        QSize result;
    } cases[] = {
        { QSize(), QSize(400, 200) },
        { QSize(0, 0), QSize(400, 200) },
        { QSize(100, 100), QSize(100, 50) },
        { QSize(100, 0), QSize(100, 50) },
        { QSize(0, 50), QSize(100, 50) },
        { QSize(800, 0), QSize(400, 200) },
        { QSize(0, 400), QSize(400, 200) },
    };
    const QString id = server.baseAddress() + "/pictures/wide.png";
    for (const auto& c : cases) {
        const auto response = fetch(id, c.requested);
        EXPECT_EQ(response->result().size(), c.result)
            << c.requested.width() << "x" << c.requested.height() << " " << response->errorString().toStdString();
    }
}

// A downloaded picture is kept and served from disk the next time. With debug-banners nothing is
// read from or written to the cache.
TEST_F(CachedImageProviderTest, ADownloadIsCachedUnlessBannersAreDebugged)
{
    const QString id = server.baseAddress() + "/pictures/tile.png";
    auto first = fetch(id, QSize(200, 100));
    EXPECT_EQ(first->result().size(), QSize(100, 100));
    EXPECT_TRUE(first->errorString().isEmpty());
    EXPECT_TRUE(QFile::exists(provider->cacheFilePath(id)));
    auto second = fetch(id);
    EXPECT_EQ(second->result().size(), QSize(400, 400));
    EXPECT_EQ(server.requestCount(), 1);

    analytics.bannersDebugged = true;
    const QString other = server.baseAddress() + "/pictures/other.png";
    fetch(other);
    fetch(other);
    EXPECT_EQ(server.requestCount(), 3);
    EXPECT_FALSE(QFile::exists(provider->cacheFilePath(other)));
}

// An address that a model encoded whole reaches the provider as the engine passes an
// "image://cache/<id>" source's path on, and is fetched from that address.
TEST_F(CachedImageProviderTest, AnAddressEncodedWholeIsFetchedFromItsAddress)
{
    const QString address = server.baseAddress() + "/community/5001.png?size=large";
    const QString source = QStringLiteral("image://cache/") + QString::fromLatin1(QUrl::toPercentEncoding(address));
    const QString id = QUrl(source).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    auto response = fetch(id);
    EXPECT_TRUE(response->errorString().isEmpty()) << response->errorString().toStdString();
    EXPECT_EQ(response->result().size(), QSize(400, 400));
    EXPECT_EQ(targets(), QStringList { "/community/5001.png?size=large" });
}

// A picture without a suffix is stored whole as PNG and read back from the cache; the folder holds
// no half-written file beside it.
TEST_F(CachedImageProviderTest, AStoredPictureIsWholeAndNothingElseIsLeft)
{
    const QString id = server.baseAddress() + "/pictures/tile";
    fetch(id);
    const QStringList files = QDir(cache.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(files, QStringList { QFileInfo(provider->cacheFilePath(id)).fileName() });
    QFile stored(provider->cacheFilePath(id));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stored.read(8).startsWith("\x89PNG"));
    EXPECT_EQ(fetch(id)->result().size(), QSize(400, 400));
    EXPECT_EQ(server.requestCount(), 1);
}

// Without a folder of its own the cache is the user's, not the machine's temporary folder that every
// user's clients shared: a file found there under a picture's cache name, whole or half-written (as
// a writer that writes in place leaves it), is never served, and the download is kept in the
// user's cache folder.
TEST_F(CachedImageProviderTest, PicturesAreKeptInTheUsersOwnCacheFolder)
{
    struct RestoredVariables {
        const QByteArray cacheHome = qgetenv("XDG_CACHE_HOME");
        const QByteArray temporary = qgetenv("TMPDIR");
        ~RestoredVariables()
        {
            for (const auto& [name, value] : { std::pair { "XDG_CACHE_HOME", cacheHome }, { "TMPDIR", temporary } }) {
                if (value.isNull())
                    qunsetenv(name);
                else
                    qputenv(name, value);
            }
        }
    } restored;
    const QString userCache = cache.file(QStringLiteral("user-cache"));
    const QString shared = cache.file(QStringLiteral("tmp"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(userCache));
    qputenv("TMPDIR", QFile::encodeName(shared));
    ASSERT_TRUE(QDir().mkpath(shared + QStringLiteral("/brevano_images_cache")));
    options.cacheDir.clear();
    provider = std::make_unique<CachedImageProvider>(options);

    // Another picture than the server's.
    const QByteArray jpeg = gradientJpeg();
    const struct {
        const char* name;
        QByteArray planted;
    } cases[] = {
        { "whole", jpeg },
        { "half-written", jpeg.left(jpeg.size() / 2) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = server.baseAddress() + QStringLiteral("/pictures/%1.jpg").arg(QLatin1String(c.name));
        const QString name = QFileInfo(provider->cacheFilePath(id)).fileName();
        QFile planted(shared + QStringLiteral("/brevano_images_cache/") + name);
        ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
        planted.write(c.planted);
        planted.close();
        ASSERT_FALSE(QImage(planted.fileName()).isNull()) << "the planted file reads as a picture";

        EXPECT_EQ(fetch(id)->result().size(), QSize(400, 400)) << "the download, not the planted picture";
        EXPECT_EQ(provider->cacheFilePath(id).toStdString(),
            (userCache + QStringLiteral("/Brevano/brevano_images_cache/") + name).toStdString());
        EXPECT_EQ(QImage(provider->cacheFilePath(id)).size(), QSize(400, 400));
    }
    EXPECT_EQ(server.requestCount(), 2);
}

// A picture stored while another client reads the same address's file (both fetched it at once)
// leaves that reader the whole picture it began with; the file then holds the new one whole.
TEST_F(CachedImageProviderTest, AReaderOfAPictureStoredAnewReadsItWhole)
{
    const QString id = QStringLiteral("https://h/pictures/both.png");
    provider->storeImage(id, QImage::fromData(testsupport::pngBytes(QSize(40, 40), Qt::red)));
    QFile reader(provider->cacheFilePath(id));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    QByteArray read = reader.read(16);

    provider->storeImage(id, QImage::fromData(testsupport::pngBytes(QSize(80, 80), Qt::blue)));
    read += reader.readAll();
    const QImage begun = QImage::fromData(read);
    EXPECT_EQ(begun.size(), QSize(40, 40));
    EXPECT_EQ(begun.pixelColor(20, 20), QColor(Qt::red));
    const QImage stored(provider->cacheFilePath(id));
    EXPECT_EQ(stored.size(), QSize(80, 80));
    EXPECT_EQ(stored.pixelColor(40, 40), QColor(Qt::blue));
}

// A download that fails, or is cut before its announced length, is no picture and leaves no file
// in the cache, though the bytes that came decode as one.
TEST_F(CachedImageProviderTest, AFailedOrCutDownloadLeavesNoFile)
{
    const QByteArray jpeg = gradientJpeg();
    ASSERT_FALSE(QImage::fromData(jpeg.left(jpeg.size() / 2)).isNull());
    const struct {
        const char* name;
        std::function<void(const LoopbackHttpServer::Exchange&)> answer;
    } cases[] = {
        { "cut",
            [&jpeg](const LoopbackHttpServer::Exchange& e) {
                e.send("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nContent-Length: "
                    + QByteArray::number(jpeg.size()) + "\r\n\r\n" + jpeg.left(jpeg.size() / 2));
                e.close();
            } },
        { "not found", [&jpeg](const LoopbackHttpServer::Exchange& e) { e.respond(404, jpeg); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        const QString id = server.baseAddress() + QStringLiteral("/pictures/%1.jpg").arg(QLatin1String(c.name));
        EXPECT_TRUE(fetch(id)->result().isNull());
        EXPECT_EQ(QDir(cache.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

// Only https addresses are fetched: another scheme ends with an error and no request, and
// leaves nothing in the cache.
TEST_F(CachedImageProviderTest, OnlyHttpsPicturesAreFetched)
{
    LoopbackHttpServer plain;
    ASSERT_TRUE(plain.listen());
    for (const QString& id : { plain.baseAddress() + "/pictures/a.png", QStringLiteral("ftp://127.0.0.1/a.png"),
             QStringLiteral("file:///etc/hostname") }) {
        const auto response = fetch(id);
        EXPECT_TRUE(response->result().isNull()) << id.toStdString();
        EXPECT_EQ(response->errorString(), "Only https pictures are fetched");
    }
    EXPECT_EQ(plain.requestCount(), 0);
    EXPECT_TRUE(QDir(cache.path()).entryList(QDir::Files).isEmpty());
}

// 404 ends after one attempt and reports nothing, even for a banner picture.
TEST_F(CachedImageProviderTest, NotFoundIsOneAttempt)
{
    answer = [](const LoopbackHttpServer::Exchange& e) { e.respond(404, "gone"); };
    const auto response = fetch(options.primaryPrefix + "missing.png");
    EXPECT_TRUE(response->result().isNull());
    EXPECT_FALSE(response->errorString().isEmpty());
    EXPECT_EQ(server.requestCount(), 1);
    EXPECT_TRUE(sender->events.empty());
}

// Four attempts: banner pictures twice on each host (a signed-in account of VN starts on the
// fallback host), the switch at once; other addresses 500, 1 000 and 1 500 ms apart on their own
// host. A banner picture that cannot be had is reported once per address.
TEST_F(CachedImageProviderTest, FailedDownloadsRetryAndReportABannerOnce)
{
    answer = [](const LoopbackHttpServer::Exchange& e) { e.respond(503, "busy"); };
    const QString banner = options.primaryPrefix + "home/1.png";
    const struct {
        const char* name;
        QString id;
        QString country;
        QStringList hosts;
        std::size_t events;
    } cases[] = {
        { "banner", banner, "DE",
            { "/cdn-banners/home/1.png", "/cdn-banners/home/1.png", "/cdn-banners-fallback/home/1.png",
                "/cdn-banners-fallback/home/1.png" },
            1 },
        { "the same banner from VN, not reported again", banner, "VN",
            { "/cdn-banners-fallback/home/1.png", "/cdn-banners-fallback/home/1.png", "/cdn-banners/home/1.png",
                "/cdn-banners/home/1.png" },
            1 },
        { "another host", server.baseAddress() + "/pictures/x.png", "VN",
            { "/pictures/x.png", "/pictures/x.png", "/pictures/x.png", "/pictures/x.png" }, 1 },
    };
    int seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        analytics.countryCode = c.country;
        const auto response = fetch(c.id);
        EXPECT_TRUE(response->result().isNull());
        const auto requests = server.requests().mid(seen);
        EXPECT_EQ(targets().mid(seen), c.hosts);
        EXPECT_EQ(sender->events.size(), c.events);
        ASSERT_EQ(requests.size(), 4);
        // The waits before attempts 2 to 4: 500, 1 000 (none at a host switch) and 1 500 ms.
        const bool switches = c.id.contains("cdn-banners");
        for (int i = 1; i < 4; ++i) {
            if (!(switches && i == 2))
                EXPECT_GE(requests[i].receivedAtMs - requests[i - 1].receivedAtMs, i * 500 - 50) << i;
        }
        seen = server.requestCount();
    }
    ASSERT_EQ(sender->events.size(), 1u);
    EXPECT_EQ(sender->events[0].properties.value("image_id").toString(), banner);
}

// Stores within the trim delay make one trim; past the limit it deletes the oldest files until at
// most half the limit remains.
TEST_F(CachedImageProviderTest, ATrimKeepsTheNewestHalfOfTheLimit)
{
    options.cacheLimit = 100'000;
    provider = std::make_unique<CachedImageProvider>(options);
    const QByteArray block(10'000, 'x');
    for (int i = 0; i < 15; ++i) {
        QFile file(cache.file(QStringLiteral("old-%1.bin").arg(i, 2, 10, QLatin1Char('0'))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(block);
        file.flush();
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(i - 100), QFileDevice::FileModificationTime));
    }
    for (int i = 0; i < 3; ++i)
        provider->storeImage(
            QStringLiteral("https://h/new-%1.png").arg(i), QImage::fromData(testsupport::pngBytes(QSize(4, 4))));
    ASSERT_TRUE(testsupport::waitUntil([] { return LogKeeper::count("[ImagesCache] Cache size after cleanup") == 1; }));
    EXPECT_EQ(LogKeeper::count("[ImagesCache] Size: "), 1);
    EXPECT_LE(provider->cacheSize(), 50'000);
    EXPECT_FALSE(QFile::exists(cache.file("old-00.bin")));
    EXPECT_TRUE(QFile::exists(cache.file("old-14.bin")));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(QFile::exists(provider->cacheFilePath(QStringLiteral("https://h/new-%1.png").arg(i))));
}

// The service's own pictures (those of its in-app messages) trust the service's authority; a
// host that is no web-service endpoint is not trusted with it.
TEST_F(CachedImageProviderTest, OnlyTheServicesOwnPicturesTrustItsAuthority)
{
    testsupport::TrustedTestAuthority authority;
    ASSERT_TRUE(authority.trusted);
    LoopbackHttpServer serviceHost;
    LoopbackHttpServer otherHost;
    for (auto* host : { &serviceHost, &otherHost }) {
        ASSERT_TRUE(host->listenTls(testsupport::TestPki::instance().serverConfiguration()));
        host->setDefaultHandler([](const LoopbackHttpServer::Exchange& e) {
            e.respond(200, testsupport::pngBytes(QSize(40, 20)), { { "Content-Type", "image/png" } });
        });
    }
    web.endpoints = { serviceHost.baseAddress() };
    const auto own = fetch(serviceHost.baseAddress() + "/messages/1.png");
    EXPECT_EQ(own->result().size(), QSize(40, 20)) << own->errorString().toStdString();
    const auto other = fetch(otherHost.baseAddress() + "/messages/1.png");
    EXPECT_TRUE(other->result().isNull());
    EXPECT_EQ(otherHost.requestCount(), 0) << "refused at the handshake";
}

// The engine deletes its providers as it goes, while a picture's download may still be under way:
// the download's end must not reach the provider, nor store the picture for it.
TEST_F(CachedImageProviderTest, ADownloadEndingAfterTheProviderWentAnswersWithoutIt)
{
    std::optional<LoopbackHttpServer::Exchange> held;
    answer = [&held](const LoopbackHttpServer::Exchange& e) { held = e; };
    const QString id = server.baseAddress() + "/pictures/late.png";
    const QString cached = provider->cacheFilePath(id);
    std::unique_ptr<CachedImageResponse> response(
        static_cast<CachedImageResponse*>(provider->requestImageResponse(id, {})));
    bool finished = false;
    QObject::connect(response.get(), &QQuickImageResponse::finished, [&finished] { finished = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return held.has_value(); }));

    provider.reset();
    held->respond(200, testsupport::pngBytes(QSize(40, 40)), { { "Content-Type", "image/png" } });
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished; }));
    EXPECT_FALSE(QFile::exists(cached));

    // A failed attempt's retry after the provider went ends the request instead of asking again.
    provider = std::make_unique<CachedImageProvider>(options);
    answer = [&held](const LoopbackHttpServer::Exchange& e) { held = e; };
    held.reset();
    const QString banner = options.primaryPrefix + "late.png";
    response.reset(static_cast<CachedImageResponse*>(provider->requestImageResponse(banner, {})));
    finished = false;
    QObject::connect(response.get(), &QQuickImageResponse::finished, [&finished] { finished = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return held.has_value(); }));
    provider.reset();
    held->respond(500);
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished; }));
    EXPECT_FALSE(response->errorString().isEmpty());
    EXPECT_EQ(server.requestCount(), 2);
}

// The engine cancels a response still on its way as it ends, and would delete it only on a
// `finished` that no longer reaches it: the response goes with the provider, which its owner ends
// after the engine. One the engine still holds (not cancelled) stays the engine's.
TEST_F(CachedImageProviderTest, AResponseTheEndingEngineCancelledGoesWithTheProvider)
{
    std::vector<LoopbackHttpServer::Exchange> held;
    answer = [&held](const LoopbackHttpServer::Exchange& e) { held.push_back(e); };
    QPointer<QQuickImageResponse> cancelled = provider->requestImageResponse(server.baseAddress() + "/a.png", {});
    std::unique_ptr<QQuickImageResponse> kept(provider->requestImageResponse(server.baseAddress() + "/b.png", {}));
    ASSERT_TRUE(testsupport::waitUntil([&] { return held.size() == 2; }));
    cancelled->cancel();
    provider.reset();
    EXPECT_TRUE(cancelled.isNull());
    EXPECT_TRUE(kept);
    for (const auto& exchange : held)
        exchange.respond(404);
}
