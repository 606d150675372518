import QtQuick
import brevano

// The mark behind the alphabet index's current letter, as wide as the index and round at its ends.
// A file of its own: the index's view makes it, which an inline component of its bound page
// cannot be made by.
Rectangle {
    color: Theme.textMuted
    radius: width / 2
}
