import QtQuick

// The route diagram as the game page sees it: the three values it hands over, and a height.
Rectangle {
    objectName: "diagramPageStub"
    property int appId: -1
    property string gameIcon: ""
    property string gameName: ""
    height: 300
    color: "#111317"
}
