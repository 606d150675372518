#pragma once

#include <QStringList>

// The fonts the QML module carries (qrc:/qt/qml/brevano/content/fonts/): the icon fonts, the text
// face and the display face. Adds each to the application's font database once, before the
// first screen; returns the families that loaded, and logs the files that did not.
QStringList loadBundledFonts();
