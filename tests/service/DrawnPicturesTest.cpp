// The service's pictures drawn beside an application that ends in the same process, as the
// whole-client tests run them: Qt spreads a large fill over a thread pool that the application's end
// waits for and resets, so a drawing started meanwhile read the pool's freed lists.
#include "service/DrawnPictures.h"
#include "support/OwnUserFolders.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

// A banner-sized antialiased fill, large enough for Qt to spread it over its threads.
std::string fill(int seed)
{
    QImage image(1080, 360, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, image.width(), image.height());
    background.setColorAt(0, QColor::fromHsv(seed % 360, 200, 90));
    background.setColorAt(1, QColor::fromHsv((seed + 60) % 360, 220, 40));
    painter.fillRect(image.rect(), background);
    QRadialGradient glow(640, 120, 200);
    glow.setColorAt(0, QColor::fromHsv((seed + 30) % 360, 120, 255, 150));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(QPoint(640, 120), 200, 200);
    painter.end();
    return service::DrawnPictures::png(image);
}

TEST(DrawnPicturesTest, AnApplicationEndsWhileTheServiceBesideItDrawsAPicture)
{
    constexpr int kRounds = 20;
    constexpr int kPictures = 400;
    // Rounds whose application ended while pictures were still to draw: the race the test names.
    int endedWhileDrawing = 0;
    for (int round = 0; round < kRounds; ++round) {
        int argc = 1;
        char name[] = "service_drawing_tests";
        char* argv[] = { name, nullptr };
        auto app = std::make_unique<QGuiApplication>(argc, argv);
        service::DrawnPictures pictures;
        for (int i = 0; i < kPictures; ++i)
            pictures.add("/p/" + std::to_string(i), [i] { return fill(i); });
        std::atomic<int> drawn { 0 };
        std::atomic<bool> ended { false };
        // Draws until the application has ended, and two pictures past its end.
        std::thread service([&] {
            for (int i = 0, past = 0; i < kPictures && past < 2; ++i) {
                past += ended.load() ? 1 : 0;
                EXPECT_FALSE(pictures.at("/p/" + std::to_string(i)).empty());
                ++drawn;
            }
        });
        while (drawn.load() < 1)
            std::this_thread::yield();
        {
            // As the whole-client tests end their application.
            const auto drawing = service::DrawnPictures::holdDrawing();
            app.reset();
            endedWhileDrawing += drawn.load() < kPictures ? 1 : 0;
        }
        ended = true;
        service.join();
    }
    EXPECT_GT(endedWhileDrawing, 0) << "every application ended after the last picture";
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::useOwnUserFolders();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return RUN_ALL_TESTS();
}
