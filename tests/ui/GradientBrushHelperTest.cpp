#include "ui/GradientBrushHelper.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

// The marker brush: a bar centred on a transparent square tile, solid along its top two rows and
// fading below them.
TEST(GradientBrushHelper, DrawsACentredBarWithASolidTopLine)
{
    const GradientBrushHelper helper;
    const QBrush brush = helper.gradientBrush(10, 27, 3, QStringLiteral("#EB8322"));
    const QImage tile = brush.textureImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(tile.size(), QSize(27, 27));

    // Outside the bar (x 8 to 17) nothing is drawn.
    EXPECT_EQ(tile.pixelColor(2, 13).alpha(), 0);
    EXPECT_EQ(tile.pixelColor(24, 13).alpha(), 0);
    // The top line in the full colour, the body translucent and fading towards the bottom.
    const QColor top = tile.pixelColor(13, 0);
    EXPECT_EQ(top.alpha(), 255);
    EXPECT_EQ(top.red(), 0xEB);
    const int middle = tile.pixelColor(13, 13).alpha();
    const int bottom = tile.pixelColor(13, 25).alpha();
    EXPECT_LT(middle, 80);
    EXPECT_GT(middle, bottom);
    EXPECT_GE(bottom, 10);
}

TEST(GradientBrushHelper, RefusesSizesThatMakeNoTile)
{
    const GradientBrushHelper helper;
    for (const auto& [width, height] : { std::pair { 0, 27 }, { 10, 0 }, { 30, 27 }, { -1, -1 } })
        EXPECT_EQ(helper.gradientBrush(width, height, 3, QStringLiteral("#22EBA3")).style(), Qt::NoBrush)
            << width << "x" << height;
}
