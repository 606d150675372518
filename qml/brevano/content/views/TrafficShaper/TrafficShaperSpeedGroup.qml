import QtQuick
import QtQuick.Layouts
import brevano

// One direction of a traffic-shaper row: its glyph, its bar of the bandwidth in use or, under a
// custom limit, the slider that sets that limit, and its rate. The bar and the slider are files
// of their own (TrafficShaperRateBar.qml, TrafficShaperLimitSlider.qml) that read this group.
RowLayout {
    id: group

    required property TrafficShaperPageState pageState
    // "download" or "upload".
    property string type
    property string glyph
    property color glyphColor
    // The row's rate and its own limit in this direction, in kbps.
    property real speed: 0
    property real rowLimit: 0
    // The row's index in the list shown.
    property int rowIndex: -1
    // The row has a custom limit (never for a program the client optimises).
    property bool limited: false
    property string valueName

    readonly property bool isDownload: type === "download"
    readonly property url shownSource: Qt.resolvedUrl(limited ? "TrafficShaperLimitSlider.qml" : "TrafficShaperRateBar.qml")

    spacing: 8
    onShownSourceChanged: speedLoader.show()

    Text {
        Layout.alignment: Qt.AlignVCenter
        Layout.minimumWidth: implicitWidth
        text: IconGlyphs.glyph(group.glyph)
        color: group.glyphColor
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBody
    }
    Loader {
        id: speedLoader
        objectName: group.type + "Loader"
        // Never narrower than its place: the rows' columns line up.
        Layout.minimumWidth: 120
        Layout.preferredWidth: 120
        Layout.preferredHeight: 12

        function show() {
            setSource(group.shownSource, { group: group })
        }

        Component.onCompleted: show()
    }
    Text {
        objectName: group.valueName
        Layout.minimumWidth: 70
        Layout.preferredWidth: 70
        text: Units.mbps(group.pageState.kbpsToMbps(group.speed))
        color: Theme.textPrimary
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeBody
        font.weight: Font.Medium
    }
}
