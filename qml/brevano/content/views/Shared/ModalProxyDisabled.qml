import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// Shown instead of applying routes while the proxy is off: confirming starts the proxy, applies
// the game page's routes and moves to the connection page; the success message (or, at the end
// of the guided tour, its completion modal) comes only once both have really happened. A refusal
// keeps the user on the game page with the choice still pending and says what failed. The game
// page hosts it in a loader and dims the window while it is open.
Dialog {
    id: dialog
    objectName: "modalProxyDisabledDialog"

    property bool isLeftButtonFocused: false
    property bool openFtueCompletionModalAfterSuccess: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    implicitWidth: 500
    implicitHeight: 387
    closePolicy: Popup.CloseOnEscape
    modal: false
    dim: false
    // The content's margins inside the header and footer.
    leftPadding: 24
    rightPadding: 24
    topPadding: 25
    bottomPadding: 25

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 4
    }

    onClosed: ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false

    function confirm() {
        ShellWindow.overlay = false
        if (!AppController.startProxy()) {
            failed(qsTr("The proxy could not be started."))
            return
        }
        if (!GamePageController.applyRoutes()) {
            failed(qsTr("Routes could not be applied."))
            return
        }
        // Before the navigation: while set, leaving the game page asks about unapplied changes.
        ShellSession.resetRouteSettings = false
        if (openFtueCompletionModalAfterSuccess)
            ShellTutorial.shouldShowFtueCompletionModal = true
        ShellWindow.pagesLoader.navigate("views/ConnectionPage/ConnectionPage.qml", "ConnectionPage")
        if (!openFtueCompletionModalAfterSuccess)
            Snackbar.show("proxy-disabled-routes-applied", Snackbar.success, qsTr("Routes applied successfully!"),
                          qsTr("Start the game and enjoy a stable connection."))
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
        close()
    }

    function failed(title) {
        Snackbar.show("proxy-disabled-routes-not-applied", Snackbar.warning, title,
                      qsTr("Your route settings were not applied."))
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
        close()
    }

    function cancel() {
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
        close()
    }

    header: Rectangle {
        id: headerRectangle
        width: dialog.width
        height: 56
        color: Theme.surfacePanel
        radius: 4

        Label {
            id: dialogHeaderText
            objectName: "dialogHeaderText"
            anchors.left: parent.left
            anchors.leftMargin: 13
            anchors.verticalCenter: parent.verticalCenter
            padding: 10
            text: qsTr("Apply Routes")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.styleName: "Bold"
        }

        Rectangle {
            width: parent.width
            height: 1
            anchors.verticalCenter: parent.bottom
            color: Theme.surfaceHover
        }
    }

    contentItem: ColumnLayout {
        spacing: 0

        AnimatedImage {
            objectName: "animation"
            source: "qrc:/qt/qml/brevano/content/assets/images/modalProxyDisabled/proxyoff.gif"
            playing: true
            fillMode: Image.Stretch
            Layout.preferredWidth: dialog.width - dialog.leftPadding - dialog.rightPadding
            Layout.preferredHeight: 139
        }

        Text {
            objectName: "dialogBodyText"
            text: qsTr("The Brevano proxy is currently disabled")
            color: Theme.textPrimary
            font.bold: true
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 500
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            Layout.topMargin: 20
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        Text {
            objectName: "dialogInfoText"
            text: qsTr("To optimize this connection, the Brevano proxy must be enabled.")
            color: Theme.textMuted
            font.bold: true
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 400
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            Layout.topMargin: 8
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }

    footer: Rectangle {
        id: footerRectangle
        width: parent ? parent.width : dialog.width
        height: 76
        color: Theme.surfacePanel
        radius: 4

        Rectangle {
            width: parent.width
            height: 1
            anchors.top: parent.top
            color: Theme.surfaceHover
        }

        RowLayout {
            id: rowLayoutFooter
            anchors.fill: parent
            anchors.leftMargin: 24
            anchors.rightMargin: 24
            spacing: 10

            Item {
                Layout.fillWidth: true
            }

            Button {
                id: leftButton
                objectName: "leftButton"
                focus: dialog.isLeftButtonFocused
                Layout.preferredWidth: cancelButtonText.width + 28
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignVCenter
                onClicked: dialog.cancel()

                background: Rectangle {
                    radius: 4
                    border.width: 0
                    color: leftButton.hovered ? Theme.surfaceHover : "transparent"
                }
                // Over the background rather than in it, so that its parts can be named.
                Text {
                    id: cancelButtonText
                    text: qsTr("Cancel")
                    color: leftButton.hovered ? Theme.textPrimary : Theme.textSecondary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.bold: true
                    anchors.centerIn: parent
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }

            Button {
                id: rightButton
                objectName: "rightButton"
                focus: !dialog.isLeftButtonFocused
                Layout.preferredWidth: implicitContentWidth + 28
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignVCenter
                onClicked: dialog.confirm()

                background: Rectangle {
                    radius: 4
                    border.width: 1
                    border.color: dialog.isLeftButtonFocused ? Theme.surfaceHighlight : "transparent"
                    color: rightButton.hovered ? Theme.accent : Theme.brand
                }

                leftPadding: 14
                rightPadding: 14
                contentItem: RowLayout {
                    spacing: 8

                    Text {
                        text: "\uf04b"
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: Theme.textPrimary
                        Layout.alignment: Qt.AlignCenter
                    }
                    Text {
                        objectName: "applyRoutesText"
                        text: qsTr("Enable and Apply Routes")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.bold: true
                        Layout.alignment: Qt.AlignCenter
                    }
                }

                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }
}
