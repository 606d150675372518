#pragma once

#include <QString>

// The stored `enableHighDPI` choice, applied at start. Qt fixes its scaling when the GUI
// application object is made, so the store is read (read-only, never created) before that object
// exists, and the choice is handed to Qt before it is made.
//
// Qt 6 always scales to the screen: the switch only chooses how the scale factor is rounded. On,
// factors round to the nearest whole step (a crisp whole-pixel scale: 125 % draws at 1x, 150 % at
// 2x); off, Qt's own default, the screen's exact factor. Neither turns scaling off, so a first
// start on a HiDPI screen draws at the screen's scale.
namespace HighDpiSetting {

// The stored value in the store folder `folder`; false (the stored default) when the store does
// not exist, cannot be read or holds no row.
bool read(const QString& folder);

// Applies `enabled` to the GUI application that is made next.
void apply(bool enabled);

} // namespace HighDpiSetting
