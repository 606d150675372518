import QtQuick
import brevano

// A pill naming a health state: the heart-pulse glyph and the state's name in its colour over a
// faint fill of the same colour. The first four states have the numbers of a monitored server's
// health, so a server's value can be handed in as it is.
Rectangle {
    id: root
    objectName: "bvHealthStatus"

    enum Status { Unknown, Stable, Unstable, Critical, Excellent }

    property int healthState: BVHealthStatus.Status.Unknown

    readonly property color stateColor: impl.colors[healthState] ?? impl.colors[BVHealthStatus.Status.Unknown]
    readonly property string stateText: impl.texts[healthState] ?? impl.texts[BVHealthStatus.Status.Unknown]

    // The state named by a text, in any case; anything else is Unknown.
    function getStatusValueFromString(str) {
        switch (String(str).toLowerCase()) {
        case "excellent": return BVHealthStatus.Status.Excellent
        case "stable": return BVHealthStatus.Status.Stable
        case "unstable": return BVHealthStatus.Status.Unstable
        case "critical": return BVHealthStatus.Status.Critical
        default: return BVHealthStatus.Status.Unknown
        }
    }

    color: "transparent"
    implicitHeight: 36
    implicitWidth: label.implicitWidth + glyph.implicitWidth + 24
    radius: height / 2

    QtObject {
        id: impl
        readonly property var colors: [Theme.textSecondary, Theme.ratingExcellent, Theme.warning, Theme.error, Theme.success]
        readonly property var texts: [qsTr("Unknown"), qsTr("Stable"), qsTr("Unstable"), qsTr("Critical"),
            qsTr("Excellent")]
    }

    Rectangle {
        objectName: "healthStatusFill"
        anchors.fill: parent
        radius: root.radius
        color: root.stateColor
        opacity: 0.1
    }

    Row {
        anchors.centerIn: parent
        spacing: 8

        Text {
            id: glyph
            objectName: "healthStatusGlyph"
            anchors.verticalCenter: parent.verticalCenter
            text: IconGlyphs.glyph("\uf21e")
            color: root.stateColor
            font.family: IconFonts.fontAwesome
            // The solid face: at the default weight the family gives the outline face.
            font.weight: Font.Black
            font.pixelSize: Theme.fontSizeBody
        }
        Text {
            id: label
            objectName: "healthStatusLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.stateText
            color: root.stateColor
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.bold: true
        }
    }
}
