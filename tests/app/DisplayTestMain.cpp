// The display tests run on two offscreen screens side by side: "left" (0,0 800x600, ratio 1) and
// "right" (800,0 800x600, logical DPI 192: ratio 2).
#include "support/GTestOutcome.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryFile>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    testsupport::useOwnUserFolders();
    QTemporaryFile config;
    if (!config.open())
        return 2;
    config.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false, "screens": [
        {"name": "left", "x": 0, "y": 0, "width": 800, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
        {"name": "right", "x": 800, "y": 0, "width": 800, "height": 600, "logicalDpi": 192, "logicalBaseDpi": 96,
         "dpr": 2}]})");
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QGuiApplication app(argc, argv);
    return testsupport::runAllTests();
}
