import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The claim button's id is made at once; harmless for a dialog made on demand.
// qmllint disable deferred-property-id

// Tells the user that the account now carries an internet-provider contract, once per new
// contract: it shows itself when made if the account says the contract changed, and "Claim"
// marks the news as seen.
Dialog {
    id: ispModal
    objectName: "ispModal"

    // The account object read and written: the profile controller.
    property var controller: null
    // Taken once, when the dialog is made.
    property bool showISPDialog: false
    // The window's notifications panel, when the window has one, takes precedence.
    // qmllint disable unqualified
    readonly property bool notificationsShown: typeof notificationsDialog !== "undefined" && notificationsDialog
                                               && notificationsDialog.visible
    // So does the guided tour's welcome card: the news waits until it is closed.
    readonly property bool welcomeCardShown: typeof guidedTour !== "undefined" && !!guidedTour
                                             && guidedTour.guidedTourModalLoader.active
    // qmllint enable unqualified

    parent: Overlay.overlay
    anchors.centerIn: parent
    implicitWidth: 420
    modal: false
    closePolicy: Popup.NoAutoClose
    visible: showISPDialog && !notificationsShown && !welcomeCardShown
    padding: 24

    Component.onCompleted: showISPDialog = !!controller && controller.ispContractUpdated === true

    onClosed: showISPDialog = false

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 8
        border.color: Theme.surfaceHover
    }

    contentItem: ColumnLayout {
        spacing: 16

        Image {
            objectName: "ispImage"
            visible: status === Image.Ready
            // Fetched only for a dialog that shows.
            source: ispModal.showISPDialog && ispModal.controller && ispModal.controller.ispContractImageUrl
                    ? "image://cache/" + ispModal.controller.ispContractImageUrl : ""
            asynchronous: true
            fillMode: Image.PreserveAspectFit
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: 64
            Layout.preferredWidth: 160
        }
        Text {
            objectName: "ispTitle"
            text: qsTr("Your internet provider partners with Brevano")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 600
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Text {
            objectName: "ispName"
            text: ispModal.controller ? String(ispModal.controller.ispContractName) : ""
            textFormat: Text.PlainText
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Button {
            id: claimButton
            objectName: "ispClaimButton"
            Layout.alignment: Qt.AlignRight
            Layout.preferredHeight: 40
            onClicked: {
                if (ispModal.controller)
                    ispModal.controller.ispContractUpdated = false
                ispModal.close()
            }
            background: Rectangle { radius: 4; color: claimButton.hovered ? Theme.accent : Theme.brand }
            contentItem: Text {
                text: qsTr("Claim")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.bold: true
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                leftPadding: 14
                rightPadding: 14
            }
            HoverHandler { cursorShape: Qt.PointingHandCursor }
        }
    }
}
