import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The filled red call-to-action button, with an optional icon glyph after the label and a busy
// state (`loading`) that swaps the label for a turning ring and "Processing". It is disabled
// while busy unless the caller binds `enabled` itself; the busy look follows `loading` alone.
Button {
    id: root
    objectName: "primaryButton"

    property string iconSource: ""
    property bool loading: false

    implicitHeight: 44
    implicitWidth: contentItem.implicitWidth + 38
    enabled: !loading

    background: Rectangle {
        objectName: "primaryButtonBackground"
        anchors.fill: parent
        radius: 6
        color: root.loading || !root.enabled ? Theme.surfaceHover : hoverHandler.hovered ? Theme.accent : Theme.brand
        opacity: root.pressed ? 0.7 : 1
        Behavior on color {
            ColorAnimation { duration: 120 }
        }
        Behavior on opacity {
            NumberAnimation { duration: 100 }
        }
    }

    contentItem: Item {
        anchors.fill: parent
        // As wide as the row shown: the label's, or the busy one's (its rows in that order).
        implicitWidth: root.loading ? children[1].implicitWidth : children[0].implicitWidth

        RowLayout {
            objectName: "primaryButtonTextRow"
            anchors.centerIn: parent
            spacing: 8
            visible: !root.loading

            Text {
                objectName: "primaryButtonText"
                text: root.text
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 600
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                opacity: root.enabled ? 1 : 0.4
            }
            Text {
                objectName: "primaryButtonIcon"
                text: root.iconSource
                color: Theme.textPrimary
                font.pixelSize: Theme.fontSizeBodyLarge
                font.family: IconFonts.fontAwesome
                // The solid glyphs are the icon family's black face.
                font.weight: Font.Black
                visible: root.iconSource !== ""
            }
        }

        RowLayout {
            objectName: "primaryButtonLoadingRow"
            anchors.centerIn: parent
            spacing: 8
            visible: root.loading

            Image {
                width: 16
                height: 16
                Layout.preferredWidth: 16
                Layout.preferredHeight: 16
                sourceSize.width: 16
                sourceSize.height: 16
                source: "qrc:/qt/qml/brevano/content/assets/images/loading-white-circle.svg"
                smooth: true
                transformOrigin: Item.Center

                RotationAnimation on rotation {
                    from: 0
                    to: 360
                    duration: 900
                    loops: Animation.Infinite
                    running: root.loading
                }
            }
            Text {
                objectName: "primaryButtonLoadingText"
                text: qsTr("Processing")
                color: Theme.textMuted
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 600
            }
        }
    }

    HoverHandler {
        id: hoverHandler
        cursorShape: Qt.PointingHandCursor
    }
}
