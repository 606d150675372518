#pragma once

#include <QString>

// Settings read before the store is opened, straight from the file and read-only: the store
// proper opens it later and decides about a damaged one. Needs an application object (Qt's SQL
// drivers load only with one).
namespace earlysettings {

// Whether the folder `folder` holds a store's file yet.
bool hasStore(const QString& folder);

// The stored "enable_high_dpi" of "general__integer" in the store of the folder `folder`; false
// when the file, the table or the row is missing or cannot be read.
bool enableHighDpi(const QString& folder);

} // namespace earlysettings
