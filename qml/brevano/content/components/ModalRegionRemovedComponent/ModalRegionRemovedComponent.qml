import QtQuick
import QtQuick.Layouts
// The attached Overlay comes from QtQuick.Controls; the controls themselves are the Basic style's.
import QtQuick.Controls
import QtQuick.Controls.Basic
import brevano

// The notice that the server chosen for a game can no longer be used: the game and the server,
// and two ways out. "Change server" selects the game on the game-page controller and opens its
// region selection; "Do it later" only closes the notice. The host binds the five properties and
// opens it; neither Escape nor a press outside closes it. The game and server names come from the
// service and are shown as plain text. A notice without a game (appId 0 or less) cannot open a
// region selection: its "Change server" is shown disabled and refuses the click.
// When the service itself does not answer (`serviceUnreachable`) another server cannot help: the
// notice says so, that the game goes on directly and is optimized again once the service answers,
// and has one button, "Got it", which closes it as "Do it later" does.
Dialog {
    id: dialog
    objectName: "modalRegionRemoved"

    property int appId: 0
    property string appName: ""
    property string category: ""
    property string countryCode: ""
    property string server: ""
    property bool serviceUnreachable: false

    readonly property bool canChangeServer: appId > 0 && !serviceUnreachable
    // The explanation's height, as laid out.
    property real explanationHeight: 20

    parent: Overlay.overlay
    anchors.centerIn: parent
    implicitWidth: 500
    // Grows with the explanation's lines beyond the first.
    implicitHeight: 258 + Math.max(20, explanationHeight)
    closePolicy: Popup.NoAutoClose

    function doItLater() {
        ShellSession.isAnyServerUnavailable = false
        close()
    }

    function changeServer() {
        if (!canChangeServer)
            return
        GamePageController.appId = appId
        ShellWindow.pagesLoader.navigate("views/GamePage/RegionSelection.qml", "RegionSelection",
                             { appId: appId, gameName: appName, category: category })
        close()
    }

    background: Rectangle {
        radius: 8
        color: Theme.surfacePanel
    }

    header: Item {
        width: dialog.width
        height: 56

        Label {
            objectName: "regionRemovedTitle"
            text: dialog.serviceUnreachable ? qsTr("Brevano service unreachable") : qsTr("Server unavailable at the moment")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 700
            font.bold: true
            anchors.left: parent.left
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
        }

        Rectangle {
            height: 1
            color: Theme.surfaceHover
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        }
    }

    contentItem: Item {
        width: parent ? parent.width : 0
        height: 500

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 24

            Label {
                objectName: "regionRemovedText"
                text: dialog.serviceUnreachable
                      ? qsTr("The Brevano service cannot be reached at the moment. Your game goes on over its direct connection, and Brevano optimizes it again as soon as the service answers.")
                      : qsTr("Select a different one to keep your connection running.")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: 900
                font.bold: true
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                // The notice grows with it: the content item is laid out after the dialog's size.
                onImplicitHeightChanged: dialog.explanationHeight = implicitHeight
                Component.onCompleted: dialog.explanationHeight = implicitHeight
            }

            Rectangle {
                objectName: "serverCard"
                color: "transparent"
                radius: 4
                border.width: 1
                border.color: Theme.surfaceHover
                Layout.fillWidth: true
                Layout.preferredHeight: 56

                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 8

                    // Each icon reads the notice it is given.
                    Loader {
                        objectName: "gameIconLoader"
                        visible: dialog.appId !== 0
                        active: visible
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Component.onCompleted: setSource("ModalRegionRemovedIcon.qml", { notice: dialog, flag: false })
                    }

                    Label {
                        objectName: "gameNameLabel"
                        text: dialog.appName
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 500
                        elide: Text.ElideRight
                        Layout.preferredWidth: implicitWidth
                    }

                    Loader {
                        objectName: "flagLoader"
                        visible: dialog.countryCode !== "" && !dialog.serviceUnreachable
                        active: visible
                        Layout.preferredWidth: 24
                        Layout.preferredHeight: 24
                        Layout.leftMargin: 8
                        Component.onCompleted: setSource("ModalRegionRemovedIcon.qml", { notice: dialog, flag: true })
                    }

                    Label {
                        objectName: "serverNameLabel"
                        text: dialog.serviceUnreachable ? qsTr("Direct connection") : dialog.server
                        textFormat: Text.PlainText
                        // Set apart from the game's name, where a server has its flag.
                        color: dialog.serviceUnreachable ? Theme.textSecondary : Theme.textPrimary
                        Layout.leftMargin: dialog.serviceUnreachable ? 16 : 0
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 500
                        elide: Text.ElideRight
                        Layout.fillWidth: true
                    }
                }
            }
        }
    }

    footer: Item {
        id: footerRectangle
        objectName: "footerRectangle"
        width: parent ? parent.width : 0
        height: 76

        RowLayout {
            anchors.fill: parent
            anchors.topMargin: 16
            anchors.bottomMargin: 16
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 16

            Item {
                Layout.fillWidth: true
            }

            Rectangle {
                objectName: "doItLaterButton"
                visible: !dialog.serviceUnreachable
                color: "transparent"
                implicitWidth: doItLaterLabel.implicitWidth + 28
                Layout.preferredWidth: implicitWidth
                Layout.fillHeight: true

                Label {
                    id: doItLaterLabel
                    text: qsTr("Do it later")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 500
                    anchors.centerIn: parent
                }

                MouseArea {
                    objectName: "doItLaterArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.doItLater()
                }
            }

            Rectangle {
                objectName: "changeServerButton"
                visible: !dialog.serviceUnreachable
                color: Theme.brand
                radius: 4
                opacity: dialog.canChangeServer ? 1 : 0.4
                implicitWidth: changeServerLabel.implicitWidth + 28
                Layout.preferredWidth: implicitWidth
                Layout.fillHeight: true

                Label {
                    id: changeServerLabel
                    text: qsTr("Change server")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 500
                    anchors.centerIn: parent
                }

                MouseArea {
                    objectName: "changeServerArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: dialog.canChangeServer ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: dialog.changeServer()
                }
            }

            Rectangle {
                objectName: "gotItButton"
                visible: dialog.serviceUnreachable
                color: Theme.brand
                radius: 4
                implicitWidth: gotItLabel.implicitWidth + 28
                Layout.preferredWidth: implicitWidth
                Layout.fillHeight: true

                Label {
                    id: gotItLabel
                    text: qsTr("Got it")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 500
                    anchors.centerIn: parent
                }

                MouseArea {
                    objectName: "gotItArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: dialog.doItLater()
                }
            }
        }

        Rectangle {
            height: 1
            color: Theme.surfaceHover
            anchors { left: parent.left; right: parent.right; top: parent.top }
        }
    }
}
