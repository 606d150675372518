#pragma once

#include <QString>

class QImage;

namespace service {

// The pictures the service draws for its world's games and community servers: a tile in a
// colour taken from the game's name with its initials, and a wide picture in the same colours.
// Drawn without fonts (the service has no font database), so the letters are strokes of their own.
QImage gameIcon(const QString& name, int size);
QImage communityPicture(const QString& serverName, const QString& gameName, int width, int height);
// Up to two letters or digits that stand for a name: the first of its first two words, or the
// first two of a single word ("Counter-Strike 2" gives "CS").
QString initialsOf(const QString& name);

} // namespace service
