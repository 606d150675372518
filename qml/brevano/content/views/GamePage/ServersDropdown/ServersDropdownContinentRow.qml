import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// A row of the servers panel's first list: a continent or region (automatic and manual modes) or
// a community server with its provider's picture and ping. "(Recommended)" follows the worldwide
// entry. The chevron marks rows that open a list of their own. Names are shown as plain text.
// The loaders' parts are given what they show by bindings of the row.
Rectangle {
    id: rectContinent
    objectName: "rectContinent"

    required property var modelData
    // The servers panel the row belongs to.
    required property var panel
    property real rowWidth: 0

    readonly property var entry: modelData
    readonly property bool community: panel.serverType === "community"
    readonly property bool pictureColumn: community && panel.hasProviderImages
    // A community server's ping once measured: on this machine's network it may be 0 ms, which
    // the list's unmeasured 0 would hide.
    readonly property bool pingMeasured: community && !!entry && (entry.pinged === true || entry.ping > 0)

    function field(name) {
        return entry ? entry[name] : undefined
    }

    width: rowWidth
    height: 45
    color: mouseareaContinent.containsMouse ? Theme.surfaceHighlight : "transparent"

    RowLayout {
        id: continentRowLayout
        anchors.fill: parent
        anchors.leftMargin: rectContinent.community ? 16 : 0

        Label {
            id: labelContinent
            objectName: "labelContinent"
            font.family: Theme.fontBody
            text: rectContinent.community
                ? (rectContinent.field("name") || "")
                : rectContinent.panel.getRegionName(rectContinent.field("name"), rectContinent.field("regionCode"))
            textFormat: Text.PlainText
            color: Theme.textSoft
            font.weight: 400
            font.pixelSize: Theme.fontSizeBody
            Layout.bottomMargin: 2
            Layout.leftMargin: !rectContinent.community ? 16 : rectContinent.pictureColumn ? 8 + providerImageLoader.width : 0
            Layout.preferredWidth: rectContinent.field("regionCode") === "WD"
                ? paintedWidth + 10
                : (rectContinent.panel.ratio < 1 ? 0.22 : 0.17) * continentRowLayout.width

            Loader {
                id: providerImageLoader
                objectName: "providerImageLoader"
                width: 30
                height: 30
                active: rectContinent.community && !!rectContinent.entry && !!rectContinent.field("providerImage")
                visible: active
                anchors.right: parent.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: Image {
                    objectName: "providerImage"
                }
            }
            Binding {
                target: providerImageLoader.item
                property: "source"
                value: rectContinent.field("providerImage") || ""
            }

            Loader {
                id: labelRecommended
                objectName: "labelRecommended"
                active: !!rectContinent.entry && rectContinent.field("regionCode") === "WD"
                visible: active
                anchors.left: parent.right
                sourceComponent: Label {
                    objectName: "recommendedText"
                    font.family: Theme.fontBody
                    color: Theme.textSecondary
                    font.weight: 400
                    font.pixelSize: Theme.fontSizeBody
                }
            }
            Binding {
                target: labelRecommended.item
                property: "text"
                value: rectContinent.panel.recommendedText()
            }
        }

        Loader {
            id: continentPingLoader
            objectName: "continentPingLoader"
            active: rectContinent.pingMeasured
            visible: active
            Layout.rightMargin: 16
            Layout.alignment: Qt.AlignRight
            sourceComponent: Label {
                objectName: "continentPing"
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.weight: 400
                font.pixelSize: Theme.fontSizeCaption
            }
        }
        Binding {
            target: continentPingLoader.item
            property: "text"
            value: Units.ms(rectContinent.field("ping"))
        }

        Loader {
            id: chevronContinent
            objectName: "chevronContinent"
            active: (!!rectContinent.field("name") && GamePageController.groupRegionsByContinent
                     && rectContinent.panel.serverType !== "community")
                || rectContinent.panel.serverType === "manual"
            visible: active
            sourceComponent: Text {
                objectName: "chevronContinentGlyph"
                text: "\uf054"
                color: Theme.textPrimary
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
            }
        }
        Binding {
            target: chevronContinent.item
            property: "font.pixelSize"
            value: Math.max(Theme.fontSizeSubtitle * rectContinent.panel.ratio, 14)
        }
    }

    MouseArea {
        id: mouseareaContinent
        objectName: "mouseareaContinent"
        anchors.fill: parent
        anchors.bottomMargin: 2
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: rectContinent.panel.continentClicked(rectContinent.entry || ({}))
    }
}
