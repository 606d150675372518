// The icon cache: icons fetched from the local service once and reused by the next login, at
// most ten downloads at once served newest first and downloads cancelled at shutdown (both over
// the local service's HTTPS with its trust), a file its own download left broken fetched again
// once, failures that reach their requesters, file names that stay in the icon folder whatever the
// address says, an icon another client is fetching into the folder never read half done nor lost
// when that download fails, a picture another client spoilt fetched again, the folder in the
// user's own cache, and the game's picture for a program the catalogue knows that has no icon of
// its own.
#include "catalogue/icons/IconCache.h"

#include "app/log/Log.h"
#include "catalogue/qml/IconImageProvider.h"

#include "support/CatalogueFixture.h"
#include "support/FakeWebServiceContext.h"
#include "support/LocalService.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestImages.h"

#include "service/IconApi.h"
#include "service/World.h"

#include <QDir>
#include <QImage>
#include <QSaveFile>
#include <QSignalSpy>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

namespace cataloguetest {
namespace {

using testsupport::LogKeeper;
using testsupport::LoopbackHttpServer;
using testsupport::waitUntil;

AppDescriptor iconApp(int id, const QString& url, const QString& hash)
{
    AppDescriptor app;
    app.id = id;
    app.name = QStringLiteral("app %1").arg(id);
    app.firstExtraText = url;
    app.secondExtraText = hash;
    return app;
}

QByteArray pngBytes(QColor colour = Qt::red)
{
    return testsupport::pngBytes(QSize(8, 8), colour);
}

int iconRows(DiskStorage& storage)
{
    return storage.withDatabase([](QSqlDatabase& db) {
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT COUNT(*) FROM icons"));
        return query.next() ? query.value(0).toInt() : -1;
    });
}

// Icons of the local service, one service per icon so that no per-host connection limit of the
// client interferes. Each request is held on its service's own thread until the test answers
// it; whatever is still held is let go when the services close.
class HeldIcons {
public:
    explicit HeldIcons(int count)
    {
        testsupport::LocalService::trustThroughEnvironment();
        WebServiceContext::trustCertificateFileFromEnvironment();
        // An empty world: the shipped one has every game's icon painted by each service as it
        // starts, a second of work apiece that made a loaded machine run out of the suite's time.
        const auto world = std::make_shared<const service::World>(service::World::fromJson("{}", "icons.json"));
        for (int id = 1; id <= count; ++id) {
            services.push_back(std::make_unique<testsupport::LocalService>(world));
            services.back()->router().set("GET", "/icon.png", [this, id](const service::HttpRequestIn&) {
                std::unique_lock lock(mutex);
                order.push_back(id);
                changed.wait(lock, [&] { return answered.count(id) || closing; });
                return service::HttpResponseOut { 200, "image/png", png.toStdString() };
            });
        }
    }
    ~HeldIcons()
    {
        {
            std::lock_guard lock(mutex);
            closing = true;
        }
        changed.notify_all();
        services.clear();
    }

    QString url(int id) const
    {
        return QStringLiteral("https://127.0.0.1:%1/icon.png").arg(services.at(std::size_t(id - 1))->port());
    }
    // The services' origins: the web service's own, whose certificate the icons are fetched with.
    QStringList origins() const
    {
        QStringList all;
        for (const auto& service : services)
            all << QStringLiteral("https://127.0.0.1:%1").arg(service->port());
        return all;
    }
    // The icons asked for, in the order their requests arrived.
    std::vector<int> arrivals() const
    {
        std::lock_guard lock(mutex);
        return order;
    }
    void answer(int id)
    {
        {
            std::lock_guard lock(mutex);
            answered.insert(id);
        }
        changed.notify_all();
    }

private:
    const QByteArray png = pngBytes();
    std::vector<std::unique_ptr<testsupport::LocalService>> services;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> order;
    std::set<int> answered;
    bool closing = false;
};

class IconCacheTest : public CatalogueTest {
protected:
    std::unique_ptr<IconCache> makeCache(const InitialData& data)
    {
        auto cache = std::make_unique<IconCache>(nullptr, iconFolder);
        cache->load_cached_paths(data);
        return cache;
    }
    QString iconFolder = dir.path() + QStringLiteral("/icons");
    FakeWebServiceContext web;
};

} // namespace

// The local service's icons: fetched over its HTTPS with its trust, kept under the app's name,
// recorded, served as images; the next login with the same data fetches nothing, a changed hash
// fetches again into the same row.
TEST_F(IconCacheTest, IconsOfTheLocalServiceAreFetchedOnceAndReused)
{
    testsupport::LocalService::trustThroughEnvironment();
    WebServiceContext::trustCertificateFileFromEnvironment();
    testsupport::LocalService service;
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(service.port());
    web.endpoints = { base };
    std::atomic<int> served { 0 };
    const auto inner = service.router().find("GET", "/icons/101.png");
    ASSERT_TRUE(inner);
    service.router().set("GET", "/icons/101.png", [&](const service::HttpRequestIn& request) {
        ++served;
        return inner(request);
    });

    InitialData data;
    data.apps = { iconApp(101, base + QStringLiteral("/icons/101.png"), QStringLiteral("h1")),
        iconApp(102, base + QStringLiteral("/icons/102.png"), QStringLiteral("h2")),
        iconApp(103, base + QStringLiteral("/icons/103.png"), QString()) };
    {
        auto cache = makeCache(data);
        QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
        cache->update_icons(data);
        EXPECT_EQ(cache->activeDownloads(), 2);
        ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(completed.count(), 1);
        EXPECT_EQ(cache->activeDownloads(), 0);
        EXPECT_EQ(cache->local_path(101), iconFolder + QStringLiteral("/app101.png"));
        EXPECT_TRUE(cache->is_cached(101));
        EXPECT_EQ(cache->icon_image(102).size(), QSize(service::IconApi::iconSize, service::IconApi::iconSize));
        EXPECT_FALSE(cache->is_cached(103)) << "no hash, no icon";

        // Answers come later, never inside the request; an app without icon data is answered too.
        LogKeeper::clear();
        std::vector<std::pair<int, bool>> results;
        for (int id : { 101, 103 })
            QObject::connect(cache->request_icon(id), &IconCacheRequestTracker::icon_result,
                [&](libbrevano::AppID app, bool success) { results.emplace_back(app, success); });
        EXPECT_TRUE(results.empty());
        ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
        EXPECT_EQ(results, (std::vector<std::pair<int, bool>> { { 101, true }, { 103, false } }));
        EXPECT_EQ(LogKeeper::count("[IconCache] Unknown app icon: 103", Log::Warning), 1);
    }
    EXPECT_EQ(served.load(), 1);
    EXPECT_EQ(iconRows(storage), 2);

    // The next login: the same data costs a lookup, a changed hash a new download in the same row.
    data.apps[1].secondExtraText = QStringLiteral("h2-changed");
    auto next = makeCache(data);
    EXPECT_TRUE(next->is_cached(101));
    EXPECT_FALSE(next->is_cached(102));
    QSignalSpy completed(next.get(), &services::IconCache::icon_cache_completed);
    next->update_icons(data);
    EXPECT_EQ(next->activeDownloads(), 1);
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(served.load(), 1);
    EXPECT_EQ(iconRows(storage), 2);
    EXPECT_TRUE(next->is_cached(102));
}

// Thirteen icons of the local service: ten requests at once; each end starts the newest waiting
// request; a queued request asked for again goes next.
TEST_F(IconCacheTest, AtMostTenDownloadsStartNewestFirst)
{
    HeldIcons icons(13);
    web.endpoints = icons.origins();
    InitialData data;
    for (int id = 1; id <= 13; ++id)
        data.apps.push_back(iconApp(id, icons.url(id), QStringLiteral("h")));
    auto cache = makeCache(data);
    cache->update_icons(data);
    EXPECT_EQ(cache->activeDownloads(), IconCache::maxActiveDownloads);
    ASSERT_TRUE(waitUntil([&] { return icons.arrivals().size() == 10; }));
    const std::vector<int> first = icons.arrivals();

    // Asked for again while queued (and not last): app 11 goes to the back, to start next.
    auto* tracker = cache->request_icon(11);
    std::optional<bool> result;
    QObject::connect(tracker, &IconCacheRequestTracker::icon_result, [&](auto, bool success) { result = success; });

    icons.answer(first[0]);
    ASSERT_TRUE(waitUntil([&] { return icons.arrivals().size() == 11; }));
    EXPECT_EQ(icons.arrivals().back(), 11);
    icons.answer(first[1]);
    ASSERT_TRUE(waitUntil([&] { return icons.arrivals().size() == 12; }));
    EXPECT_EQ(icons.arrivals().back(), 13) << "the newest of the rest";
    EXPECT_EQ(cache->activeDownloads(), 10);
    icons.answer(11);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result) << "the tracker hears the download it joined";
    QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
    for (int id = 1; id <= 13; ++id)
        icons.answer(id);
    ASSERT_TRUE(waitUntil([&] { return completed.count() == 1; }));
    EXPECT_EQ(icons.arrivals().size(), 13u);
    EXPECT_EQ(cache->activeDownloads(), 0);
    for (int id = 1; id <= 13; ++id)
        EXPECT_TRUE(cache->is_cached(id)) << id;
}

// Another client's cache on the same folder fetches a changed icon: while it is under way (half of
// it sent), this cache still reads the whole icon it had, deleting nothing, and the new one once
// it is whole.
// Two clients of one user share the icon folder. While another client fetches an icon anew this
// one reads its whole picture, and afterwards the new one when that download succeeded, its own
// when it ended without a picture (cut short, refused, stopped at that client's quit): never half
// a picture, nor none. A picture kept that way is not the one the data names, and the next login
// fetches it again.
TEST_F(IconCacheTest, AnotherClientsDownloadLeavesThisOneAWholePicture)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    const QByteArray red = pngBytes(Qt::red);
    const QByteArray blue = pngBytes(Qt::blue);
    const qsizetype half = blue.size() / 2;
    std::optional<LoopbackHttpServer::Exchange> held;
    const auto sendHalf = [&](const LoopbackHttpServer::Exchange& e) {
        e.send(
            LoopbackHttpServer::head(200, { { "Content-Length", QByteArray::number(blue.size()) } }) + blue.left(half));
        held = e;
    };
    server.route("/red.png", [&](const LoopbackHttpServer::Exchange& e) { e.respond(200, red); });
    server.route("/blue.png", sendHalf);
    server.route("/cut.png", sendHalf);
    server.route("/refused.png", [&](const LoopbackHttpServer::Exchange& e) { e.respond(500); });
    server.route("/stopped.png", sendHalf);
    InitialData data;
    data.apps = { iconApp(4, server.url(QStringLiteral("/red.png")).toString(), QStringLiteral("h1")) };
    auto mine = makeCache(data);
    QSignalSpy mineCompleted(mine.get(), &services::IconCache::icon_cache_completed);
    mine->update_icons(data);
    ASSERT_TRUE(mineCompleted.wait(testsupport::walkStepBoundMs));
    ASSERT_EQ(mine->icon_image(4).pixelColor(0, 0), QColor(Qt::red));

    enum class End { Rest, Cut, Refused, Stopped };
    struct Case {
        const char* name;
        const char* path;
        End end;
    };
    const Case cases[] = { { "cut short", "/cut.png", End::Cut }, { "refused", "/refused.png", End::Refused },
        { "stopped at its quit", "/stopped.png", End::Stopped }, { "whole", "/blue.png", End::Rest } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        held.reset();
        const int requests = server.requestCount();
        InitialData changed;
        changed.apps = { iconApp(4, server.url(QString::fromLatin1(c.path)).toString(), QStringLiteral("h2")) };
        IconCache other(nullptr, iconFolder);
        QSignalSpy otherCompleted(&other, &services::IconCache::icon_cache_completed);
        other.update_icons(changed);
        if (c.end != End::Refused) {
            ASSERT_TRUE(waitUntil([&] { return held.has_value(); }));
            LogKeeper::clear();
            EXPECT_EQ(mine->icon_image(4).pixelColor(0, 0), QColor(Qt::red)) << "while the other fetches";
            EXPECT_EQ(LogKeeper::count("Icon is corrupted", Log::Warning), 0);
        }
        if (c.end == End::Rest)
            held->send(blue.mid(half));
        else if (c.end == End::Cut)
            held->close();
        else if (c.end == End::Stopped)
            other.cancel_downloads();
        ASSERT_TRUE(otherCompleted.wait(testsupport::walkStepBoundMs));
        LogKeeper::clear();
        EXPECT_EQ(mine->icon_image(4).pixelColor(0, 0), QColor(c.end == End::Rest ? Qt::blue : Qt::red));
        EXPECT_EQ(LogKeeper::count("Icon is corrupted", Log::Warning), 0);
        EXPECT_EQ(QDir(iconFolder).entryList(QDir::Files | QDir::Hidden), QStringList { "app4.png" });
        EXPECT_EQ(server.requestCount(), requests + 1) << "mine fetched nothing again";
        EXPECT_EQ(makeCache(changed)->is_cached(4), c.end == End::Rest) << "the next login's view";
    }
}

// Without a folder of its own the cache keeps its icons in the user's cache folder, not in the
// machine's temporary folder that every user shares.
TEST_F(IconCacheTest, IconsAreKeptInTheUsersOwnCacheFolder)
{
    struct RestoredCacheHome {
        const QByteArray saved = qgetenv("XDG_CACHE_HOME");
        ~RestoredCacheHome()
        {
            if (saved.isNull())
                qunsetenv("XDG_CACHE_HOME");
            else
                qputenv("XDG_CACHE_HOME", saved);
        }
    } restored;
    const QString userCache = dir.path() + QStringLiteral("/user-cache");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(userCache));
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.route("/icon.png", [](const LoopbackHttpServer::Exchange& e) { e.respond(200, pngBytes()); });
    InitialData data;
    data.apps = { iconApp(9, server.url(QStringLiteral("/icon.png")).toString(), QStringLiteral("h")) };
    {
        IconCache cache(nullptr);
        cache.load_cached_paths(data);
        QSignalSpy completed(&cache, &services::IconCache::icon_cache_completed);
        cache.update_icons(data);
        EXPECT_TRUE(completed.wait(testsupport::walkStepBoundMs));
        EXPECT_EQ(cache.local_path(9), userCache + QStringLiteral("/Brevano/brevano_client_base_icons/app9.png"));
        EXPECT_FALSE(cache.icon_image(9).isNull());
    }
}

TEST_F(IconCacheTest, AFileItsOwnDownloadLeftBrokenIsFetchedAgainOnce)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.setDefaultHandler(
        [](const LoopbackHttpServer::Exchange& exchange) { exchange.respond(200, "not an image"); });
    InitialData data;
    data.apps = { iconApp(7, server.url(QStringLiteral("/seven.png")).toString(), QStringLiteral("h")) };
    auto cache = makeCache(data);
    QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
    cache->update_icons(data);
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));

    LogKeeper::clear();
    EXPECT_TRUE(cache->icon_image(7).isNull());
    EXPECT_EQ(LogKeeper::count("Icon is corrupted: " + (iconFolder + "/app7.png").toStdString(), Log::Warning), 1);
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_TRUE(cache->icon_image(7).isNull());
    // Replaced by the download, never deleted: another client may have put a picture there.
    EXPECT_TRUE(QFile::exists(iconFolder + "/app7.png"));
    EXPECT_FALSE(completed.wait(300));
    EXPECT_EQ(server.requestCount(), 2) << "fetched again only once";
}

// A picture that another client of the user removed, or replaced by a file that is no picture,
// is fetched again each time it is read so, and is the picture again once that download ends.
TEST_F(IconCacheTest, APictureAnotherClientSpoiltIsFetchedAgainEachTime)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.route("/red.png", [](const LoopbackHttpServer::Exchange& e) { e.respond(200, pngBytes(Qt::red)); });
    InitialData data;
    data.apps = { iconApp(5, server.url(QStringLiteral("/red.png")).toString(), QStringLiteral("h")) };
    auto cache = makeCache(data);
    QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
    cache->update_icons(data);
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
    const QString path = iconFolder + QStringLiteral("/app5.png");

    struct Case {
        const char* name;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        { "removed", [&] { QFile::remove(path); } },
        { "no picture",
            [&] {
                QSaveFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("<html>not a picture</html>");
                ASSERT_TRUE(file.commit());
            } },
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", time " << round + 1);
            const int requests = server.requestCount();
            c.spoil();
            EXPECT_TRUE(cache->icon_image(5).isNull());
            EXPECT_FALSE(cache->is_cached(5)) << "while it is fetched again";
            ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
            EXPECT_EQ(server.requestCount(), requests + 1);
            EXPECT_EQ(cache->icon_image(5).pixelColor(0, 0), QColor(Qt::red));
        }
    }
}

// An icon asked for while its download runs (a screen's image while the library's icons come) is
// no image yet, and nothing is wrong with it: its download's file is neither read half-written
// nor deleted, and is the icon once the download has ended.
TEST_F(IconCacheTest, AnIconAskedForDuringItsDownloadComesWhenTheDownloadEnds)
{
    HeldIcons icons(1);
    web.endpoints = icons.origins();
    InitialData data;
    data.apps = { iconApp(1, icons.url(1), QStringLiteral("h")) };
    auto cache = makeCache(data);
    QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
    cache->update_icons(data);
    ASSERT_TRUE(waitUntil([&] { return icons.arrivals().size() == 1; }));
    LogKeeper::clear();
    EXPECT_TRUE(cache->icon_image(1).isNull());
    EXPECT_EQ(LogKeeper::count("Icon is corrupted"), 0);
    icons.answer(1);
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
    EXPECT_TRUE(cache->is_cached(1));
    EXPECT_FALSE(cache->icon_image(1).isNull());
    EXPECT_EQ(icons.arrivals().size(), 1u) << "fetched once";
}

// Closing: the queue is dropped (its requesters hear a failure), the running downloads end with
// an error, the cache completes once and nothing queued starts.
TEST_F(IconCacheTest, CancelEndsRunningDownloadsAndStartsNoQueuedOne)
{
    HeldIcons icons(12);
    web.endpoints = icons.origins();
    InitialData data;
    for (int id = 1; id <= 12; ++id)
        data.apps.push_back(iconApp(id, icons.url(id), QStringLiteral("h")));
    auto cache = makeCache(data);
    cache->update_icons(data);
    ASSERT_TRUE(waitUntil([&] { return icons.arrivals().size() == 10; }));
    std::vector<std::pair<int, bool>> results;
    for (int id : { 1, 12 })
        QObject::connect(cache->request_icon(id), &IconCacheRequestTracker::icon_result,
            [&](libbrevano::AppID app, bool success) { results.emplace_back(app, success); });

    context.interrupted = true;
    QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
    cache->cancel_downloads();
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
    ASSERT_TRUE(waitUntil([&] { return results.size() == 2; }));
    EXPECT_EQ(results, (std::vector<std::pair<int, bool>> { { 12, false }, { 1, false } }));
    EXPECT_FALSE(completed.wait(300));
    EXPECT_EQ(completed.count(), 1);
    EXPECT_EQ(icons.arrivals().size(), 10u);
    EXPECT_EQ(cache->activeDownloads(), 0);
}

// A row that cannot be saved ends the request as a failed download: its requester hears it and
// the count of running downloads is back where it was.
TEST_F(IconCacheTest, ARowThatCannotBeSavedFailsTheRequestLater)
{
    storage.withDatabase(
        [](QSqlDatabase& db) { QSqlQuery(db).exec(QStringLiteral("CREATE TABLE icons (other TEXT)")); });
    InitialData data;
    data.apps = { iconApp(5, QStringLiteral("https://127.0.0.1:1/five.png"), QStringLiteral("h")) };
    LogKeeper::clear();
    auto cache = makeCache(data);
    EXPECT_EQ(LogKeeper::count("Cannot get app #5 icon path: ", Log::Error), 1);
    QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
    cache->update_icons(data);
    EXPECT_EQ(cache->activeDownloads(), 1);
    std::optional<bool> result;
    QObject::connect(
        cache->request_icon(5), &IconCacheRequestTracker::icon_result, [&](auto, bool success) { result = success; });
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
    ASSERT_TRUE(result);
    EXPECT_FALSE(*result);
    EXPECT_EQ(cache->activeDownloads(), 0);
    EXPECT_EQ(LogKeeper::count("Cannot save icon due to internal database error: ", Log::Error), 1);
}

// Names come from the address's path and an allow-list of image suffixes only; stored rows that
// name another file, and addresses that are no web addresses, are not used.
TEST_F(IconCacheTest, FileNamesStayInTheIconFolder)
{
    IconCache cache(nullptr, iconFolder);
    struct Case {
        const char* address;
        const char* name;
    };
    for (const Case& c : { Case { "https://cdn/a/b.PNG", "app1.png" },
             Case { "https://cdn/b.png?x=../../x.exe", "app1.png" }, Case { "https://cdn/icon", "app1.img" },
             Case { "https://cdn/run.exe", "app1.img" }, Case { "https://cdn/..%2F..%2Fpasswd.jpg", "app1.jpg" },
             Case { "https://cdn/a.png/..", "app1.img" }, Case { "https://cdn/x.webp#frag.exe", "app1.webp" } })
        EXPECT_EQ(cache.localPathFor(1, QString::fromLatin1(c.address)), iconFolder + "/" + c.name) << c.address;

    const QString elsewhere = dir.path() + QStringLiteral("/keep.txt");
    testsupport::writeFile(elsewhere, "the user's file");
    storage.withDatabase([&](QSqlDatabase& db) {
        QSqlQuery(db).exec(QStringLiteral(
            "CREATE TABLE icons (app_id INTEGER PRIMARY KEY, file_hash TEXT, remote_path TEXT, local_path TEXT)"));
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO icons VALUES (9, 'h', 'https://cdn/9.png', ?)"));
        insert.addBindValue(elsewhere);
        insert.exec();
    });
    InitialData data;
    data.apps = { iconApp(9, QStringLiteral("https://cdn/9.png"), QStringLiteral("h")),
        iconApp(10, QStringLiteral("file:///etc/hostname"), QStringLiteral("h")) };
    auto fromRows = makeCache(data);
    EXPECT_TRUE(fromRows->local_path(9).isEmpty());
    EXPECT_TRUE(fromRows->icon_image(9).isNull());
    EXPECT_TRUE(QFile::exists(elsewhere)) << "never read nor deleted";

    LogKeeper::clear();
    fromRows->update_icons(data);
    EXPECT_EQ(LogKeeper::count("[IconCache] Refused icon address of app #10: file:///etc/hostname", Log::Warning), 1);
    fromRows->cancel_downloads();
}

} // namespace cataloguetest

namespace cataloguetest {

// A program without a desktop icon shows the picture of the catalogue's game that its rules name
// (the file name as the capture compares it, in lower case); any other keeps the default picture.
TEST_F(IconCacheTest, AProgramTheCatalogueKnowsShowsItsGamesPicture)
{
    LoopbackHttpServer server;
    ASSERT_TRUE(server.listen());
    server.route("/150.png", [](const LoopbackHttpServer::Exchange& exchange) {
        exchange.respond(200, testsupport::pngBytes(QSize(64, 64), Qt::green));
    });
    InitialData data;
    data.apps = { iconApp(150, server.url(QStringLiteral("/150.png")).toString(), QStringLiteral("h")) };
    auto cache = makeCache(data);
    QSignalSpy completed(cache.get(), &services::IconCache::icon_cache_completed);
    cache->update_icons(data);
    ASSERT_TRUE(completed.wait(testsupport::walkStepBoundMs));
    context.icons = cache.get();

    auto* registry = new AppsRegistry(nullptr);
    AppsRegistry::setCurrent(registry);
    AppDescriptor descriptor;
    descriptor.record = std::make_shared<libbrevano::AppRecord>();
    descriptor.id = 150;
    auto* game = new App(descriptor, std::make_shared<DatacenterTable>(), std::nullopt, registry);
    game->m_file_patterns = { u"capture_test_game", u"launcher*.exe" };
    registry->apps.insert(150, game);

    // (This test's program has no resources: the default picture is a null one here.)
    IconImageProvider provider;
    const auto showsTheGame = [&provider](const char* path) {
        const QImage shown = provider.requestPixmap(QString::fromLatin1(path), nullptr, QSize(32, 32)).toImage();
        return !shown.isNull() && shown.pixelColor(16, 16) == QColor(Qt::green);
    };
    struct Case {
        const char* path;
        bool game;
    };
    const Case cases[] = {
        { "/opt/demo/capture_test_game", true },
        { "/opt/demo/Launcher-Beta.EXE", true }, // compared in lower case, through the pattern
        { "/opt/demo/capture_test_game2", false },
        { "/opt/demo/other", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(showsTheGame(c.path), c.game) << c.path;

    AppsRegistry::releaseCurrent();
    EXPECT_FALSE(showsTheGame("/opt/demo/capture_test_game")) << "no catalogue, no game";
}

} // namespace cataloguetest
