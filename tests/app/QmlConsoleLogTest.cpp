#include "app/qml/QmlConsoleLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(QmlConsoleLog, FiltersAndLines)
{
    QmlConsoleLog open;
    EXPECT_TRUE(open.passes("anything"));

    QmlConsoleLog log;
    for (const char* tag : { "[ImagesCache]", "BannerCarousel", "[RemoteConfig]" })
        log.addFilter(tag);
    const std::vector<std::pair<std::string, bool>> cases = {
        { "[RemoteConfig] fetched", true },
        { "RemoteConfig fetched", false },
        { "BannerCarousel shown", true },
        { "[BannerCarousel] shown", true },
        { "[Proxy] started", false },
    };
    for (const auto& [message, passes] : cases)
        EXPECT_EQ(log.passes(message), passes) << message;

    // Plain text, markup and all: the window shows it as typed and colours by the level name.
    EXPECT_EQ(QmlConsoleLog::formatLine(1, "slow"), "[Warning] slow");
    EXPECT_EQ(QmlConsoleLog::formatLine(0, "gone"), "[Error] gone");
    EXPECT_EQ(QmlConsoleLog::formatLine(3, "<b>x</b> &amp;"), "[Info ] <b>x</b> &amp;");
}

TEST(QmlConsoleLog, FiltersAreFixedOnceWritingStarted)
{
    QmlConsoleLog log;
    log.addFilter("[RemoteConfig]");
    log.write(3, "filtered out");
    EXPECT_THROW(log.addFilter("more"), std::logic_error);
    EXPECT_FALSE(log.passes("more"));
}
