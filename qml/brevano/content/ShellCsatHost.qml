import QtQuick

// The survey host's loader of the satisfaction card (ShellCsatCard.qml): what the card shows and
// what became of it in this run. The card reads them from here, its parent.
Loader {
    property bool openCSAT: false
    property bool answered: false
    property int chosenRating: 0
    property bool expanded: false
    property int appId: 0
    property var appName
    property string appIcon: ""
    property var connectionId
    // What the card's glass blurs: the window's pages.
    property Item blurSource: null

    // Named by its file, as the close-time survey: neither card's documents are read before
    // a card is first made.
    source: "ShellCsatCard.qml"
}
