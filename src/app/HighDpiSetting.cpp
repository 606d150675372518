#include "app/HighDpiSetting.h"

#include "app/storage/EarlySettings.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

namespace HighDpiSetting {

bool read(const QString& folder)
{
    if (!earlysettings::hasStore(folder))
        return false;
    // Qt's SQL drivers load only with an application object; a short-lived one stands in before
    // the real one is made.
    std::unique_ptr<QCoreApplication> probe;
    int argc = 1;
    char name[] = "brevano";
    char* argv[] = { name, nullptr };
    if (!QCoreApplication::instance())
        probe = std::make_unique<QCoreApplication>(argc, argv);
    return earlysettings::enableHighDpi(folder);
}

void apply(bool enabled)
{
    // Off leaves Qt's default policy (pass-through): scaling stays on at the exact factor. On
    // rounds to the nearest step, halves up: rounding down drew a 150 % screen at 100 %, and
    // rounding up drew the common 125 % laptop screen at 200 %, 1.6 times the size off gives.
    if (enabled)
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

} // namespace HighDpiSetting
