import QtQuick

// One block of a tutorial card's body: the loader of its entry, which holds the block the entry
// shows. The entries read it as their parent.
Loader {
    property var block: null
}
