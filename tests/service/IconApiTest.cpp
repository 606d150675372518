// The games' pictures the service serves: a drawn picture of the folder beside the worlds where
// there is one, a tile of the initials otherwise; and every game and community server of the
// shipped worlds has a drawn picture, so no screen of the tour shows a tile for them.
#include "service/IconApi.h"
#include "service/World.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(IconApi, EveryGameAndServerOfTheShippedWorldsHasADrawnPicture)
{
    for (const char* name : kWorlds) {
        SCOPED_TRACE(name);
        const auto world = World::fromFile(testsupport::sourcePath(name));
        for (const auto& app : world.servers().apps) {
            const QString path = picturesFolder() + QString::fromStdString(IconApi::pathOf(app->id));
            EXPECT_EQ(QImage(path).size(), QSize(IconApi::iconSize, IconApi::iconSize)) << app->name;
        }
        for (const auto& server : world.servers().communityServers) {
            const QString path = picturesFolder() + QString::fromStdString(IconApi::communityPathOf(server->id));
            EXPECT_EQ(QImage(path).size(), QSize(IconApi::communityWidth, IconApi::communityHeight)) << server->name;
        }
    }
}

} // namespace
