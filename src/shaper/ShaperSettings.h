#pragma once

#include "app/storage/Settings.h"

#include <QVariant>

// The traffic shaper's settings in the application's store. Without a store every read gives
// the settings' defaults (off, 0, no text) and writes are refused. Any thread.
namespace shapersettings {

QVariant read(StorageSetting TrafficShaperSettings::*setting);
// True when the store holds the value; false when it refused it or there is no store.
[[nodiscard]] bool write(StorageSetting TrafficShaperSettings::*setting, const QVariant& value);

} // namespace shapersettings
