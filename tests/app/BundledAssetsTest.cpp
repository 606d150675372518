// The pictures the QML module carries beside its own: the flags rendered from the pinned set.
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(BundledFlags, areDrawnUnderTheNamesTheScreensBuild)
{
    const QString folder = QStringLiteral(":/qt/qml/brevano/content/assets/images/flags/");
    for (const char* name :
        { "BR.png", "US.png", "DE.png", "BQ(Bonaire).png", "BQ(Saint Eustatius).png", "CD(Congo).png", "GB-2.png" }) {
        const QImage flag(folder + QLatin1String(name));
        ASSERT_FALSE(flag.isNull()) << name;
        EXPECT_EQ(flag.size(), QSize(64, 48)) << name;
        // Drawn, not an empty canvas: the middle of every flag is opaque.
        EXPECT_EQ(qAlpha(flag.pixel(32, 24)), 255) << name;
    }
    // Brazil's field is green, not a placeholder.
    const QColor corner = QImage(folder + QStringLiteral("BR.png")).pixelColor(2, 2);
    EXPECT_GT(corner.green(), corner.red());
    EXPECT_GT(corner.green(), corner.blue());
}

} // namespace
