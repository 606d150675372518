// The games' pictures the service serves: a drawn picture of the folder beside the worlds where
// there is one, a tile of the initials otherwise; and every game and community server of the
// shipped worlds has a drawn picture, so no screen of the tour shows a tile for them; likewise
// the accounts' internet providers.
#include "service/IconApi.h"
#include "service/World.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace {

using service::IconApi;
using service::World;

const char* const kWorlds[] = { "service/world/default.json", "service/world/demo.json" };

QString picturesFolder()
{
    return testsupport::sourcePath("service/world/pictures");
}

QSize sizeOf(const std::string& png)
{
    return QImage::fromData(QByteArray::fromStdString(png), "PNG").size();
}

TEST(IconApi, ServesTheDrawnPictureAndATileForAGameWithout)
{
    auto world = std::make_shared<const World>(World::fromFile(testsupport::sourcePath(kWorlds[1])));
    ASSERT_GE(world->servers().apps.size(), 2u);
    const auto drawn = world->servers().apps[0]->id;
    const auto without = world->servers().apps[1]->id;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("icons")));
    QImage picture(IconApi::iconSize, IconApi::iconSize, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    const QString path = folder.path() + QString::fromStdString(IconApi::pathOf(drawn));
    ASSERT_TRUE(picture.save(path, "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string bytes = file.readAll().toStdString();

    const IconApi icons(world, folder.path().toStdString());
    EXPECT_EQ(icons.iconOf(drawn), bytes);
    const std::string tile = icons.iconOf(without);
    EXPECT_NE(tile, bytes);
    EXPECT_EQ(sizeOf(tile), QSize(IconApi::iconSize, IconApi::iconSize));
    // Without a folder, every game gets its tile.
    EXPECT_NE(IconApi(world).iconOf(drawn), bytes);
}

// The login answer names the provider's picture at this service, and serves it; an address the
// folder has no picture for is left as the world wrote it.
TEST(IconApi, AddressesTheProvidersPictureWhereTheFolderHasIt)
{
    auto world = std::make_shared<const World>(World::fromFile(testsupport::sourcePath(kWorlds[1])));
    const IconApi icons(world, picturesFolder().toStdString());
    const struct {
        const char* body;
        const char* imageUrl;
    } cases[] = {
        { R"({"ispContract":{"name":"Loopback Networks Gamer","imageUrl":"https://127.0.0.1/isp/loopback.png"}})",
            "https://127.0.0.1:4433/isp/loopback.png" },
        { R"({"ispContract":{"name":"Other","imageUrl":"https://127.0.0.1/isp/other.png"}})",
            "https://127.0.0.1/isp/other.png" },
    };
    for (const auto& c : cases) {
        const auto answer = QJsonDocument::fromJson(QByteArray(icons.withProviderPicture(c.body, 4433).c_str()));
        EXPECT_EQ(answer["ispContract"]["imageUrl"].toString().toStdString(), c.imageUrl) << c.body;
    }
    EXPECT_EQ(icons.withProviderPicture(R"({"email":"a@b"})", 4433), R"({"email":"a@b"})");
    // Without the folder there is no picture to name.
    EXPECT_EQ(IconApi(world).withProviderPicture(cases[0].body, 4433), cases[0].body);
}

TEST(IconApi, EveryGameAndServerOfTheShippedWorldsHasADrawnPicture)
{
    for (const char* name : kWorlds) {
        SCOPED_TRACE(name);
        const auto world = World::fromFile(testsupport::sourcePath(name));
        for (const auto& app : world.servers().apps) {
            const QString path = picturesFolder() + QString::fromStdString(IconApi::pathOf(app->id));
            EXPECT_EQ(QImage(path).size(), QSize(IconApi::iconSize, IconApi::iconSize)) << app->name;
        }
        for (const auto& account : world.accounts()) {
            if (!account.ispContract)
                continue;
            const QString path = picturesFolder() + QUrl(QString::fromStdString(account.ispContract->second)).path();
            EXPECT_FALSE(QImage(path).isNull()) << account.email;
        }
        for (const auto& server : world.servers().communityServers) {
            const QString path = picturesFolder() + QString::fromStdString(IconApi::communityPathOf(server->id));
            EXPECT_EQ(QImage(path).size(), QSize(IconApi::communityWidth, IconApi::communityHeight)) << server->name;
        }
    }
}

// The glyph each drawn picture of the manifest shows, by its path ("icons/101.png").
std::map<QString, QString> drawnGlyphs()
{
    std::map<QString, QString> glyphs;
    QFile manifest(picturesFolder() + QStringLiteral("/artwork.txt"));
    if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text))
        return glyphs;
    QTextStream lines(&manifest);
    while (!lines.atEnd()) {
        const QStringList words = lines.readLine().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() >= 5 && !words[0].startsWith(QLatin1Char('#')))
            glyphs[words[0]] = words[4];
    }
    return glyphs;
}

// A picture tells its game from the others by its glyph, and a community server's from the other
// servers': Apex Legends, Fortnite and Warzone shared one glyph in three colours, and the two
// Rust servers one picture.
TEST(IconApi, EveryGameAndServerOfTheShippedWorldsHasAGlyphOfItsOwn)
{
    const auto glyphs = drawnGlyphs();
    ASSERT_FALSE(glyphs.empty());
    const auto glyphOf = [&](const std::string& path) {
        const auto found = glyphs.find(QString::fromStdString(path).mid(1));
        return found == glyphs.end() ? QString() : found->second;
    };
    for (const char* name : kWorlds) {
        SCOPED_TRACE(name);
        const auto world = World::fromFile(testsupport::sourcePath(name));
        std::map<QString, std::string> games;
        for (const auto& app : world.servers().apps) {
            const QString glyph = glyphOf(IconApi::pathOf(app->id));
            const auto [other, added] = games.emplace(glyph, app->name);
            EXPECT_TRUE(added) << app->name << " shows the glyph of " << other->second << ": " << glyph.toStdString();
        }
        std::map<QString, std::string> servers;
        for (const auto& server : world.servers().communityServers) {
            const QString glyph = glyphOf(IconApi::communityPathOf(server->id));
            const auto [other, added] = servers.emplace(glyph, server->name);
            EXPECT_TRUE(added) << server->name << " shows the glyph of " << other->second << ": "
                               << glyph.toStdString();
        }
    }
}

} // namespace
