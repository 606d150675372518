#include "shaper/ShaperSettings.h"

#include "app/storage/DiskStorage.h"
#include "shaper/ShaperContext.h"

namespace shapersettings {

QVariant read(StorageSetting TrafficShaperSettings::*setting)
{
    auto* storage = ShaperContext::current().storage();
    return storage ? (storage->trafficShaper.*setting).read() : QVariant();
}

bool write(StorageSetting TrafficShaperSettings::*setting, const QVariant& value)
{
    auto* storage = ShaperContext::current().storage();
    return storage && (storage->trafficShaper.*setting).write(value);
}

} // namespace shapersettings
