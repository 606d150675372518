#pragma once

#include <QStringList>
#include <qnamespace.h>

// The fonts the QML module carries (qrc:/qt/qml/brevano/content/fonts/): the icon fonts, the text
// face and the display face. Adds each to the application's font database once, before the
// first screen, with the system's CJK face as the one each falls back to for Chinese; returns the
// families that loaded, and logs the files that did not.
QStringList loadBundledFonts();

// The text face's family for text in the given direction: the design tokens' face, or for a
// right-to-left language (Arabic, which that face lacks) the shipped Arabic face. The QML theme
// chooses its faces the same way.
QString bundledTextFamily(Qt::LayoutDirection direction);

// Makes the text face the application's default, and keeps it the face of the language's direction,
// so that a text which names no family is drawn in it and not in the system's sans; a change of
// direction reaches it in the event loop's next turn. Loads the fonts first; on the GUI thread.
void useBundledTextFaceByDefault();
