import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano


// Tells the user that the account now carries an internet-provider contract, once per new
// contract: it shows itself when made if the account says the contract changed, over a dimmed
// window; "Claim" and the close glyph both mark the news as seen (it says nothing else to do).
Dialog {
    id: ispModal
    objectName: "ispModal"

    // The account object read and written: the profile controller.
    property var controller: null
    // Taken once, when the dialog is made.
    property bool showISPDialog: false
    // The service's messages to the user take precedence, and so does the guided tour's welcome
    // card: the news waits until they are closed.
    readonly property bool notificationsShown: ShellWindow.isNotificationsShown
    readonly property bool welcomeCardShown: ShellTutorial.isGuidedTourModalShown
    // The provider's picture has come: it heads the card, and the title needs no room for the cross.
    property bool pictureShown: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    implicitWidth: 420
    modal: true
    closePolicy: Popup.NoAutoClose
    // Opened and closed by hand: a modal dialog's visibility bound to other popups loops.
    readonly property bool shouldShow: showISPDialog && !notificationsShown && !welcomeCardShown
    padding: 24

    Component.onCompleted: {
        showISPDialog = !!controller && controller.ispContractUpdated === true
        if (shouldShow)
            open()
    }

    onShouldShowChanged: shouldShow ? open() : close()

    function markSeen() {
        if (controller)
            controller.ispContractUpdated = false
        showISPDialog = false
    }

    // The cross that closes the dialog, lighter under the pointer.
    component CloseGlyph: Text {
        id: glyph
        signal clicked()
        text: IconGlyphs.glyph("\uf00d")
        color: closeArea.containsMouse ? Theme.textPrimary : Theme.textSecondary
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeSubtitle
        MouseArea {
            id: closeArea
            objectName: "ispCloseArea"
            anchors.fill: parent
            anchors.margins: -6
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: glyph.clicked()
        }
    }

    Overlay.modal: Rectangle {
        objectName: "ispModalBackdrop"
        radius: 20
        color: Theme.scrimModal
    }

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 8
        border.color: Theme.surfaceHover
    }

    // The cross sits in the card's corner, above the provider's picture that heads the card across
    // its width, where a dialog's close is looked for. A header of no height holds it: it takes no
    // room from the card, and it lies above the content.
    header: Item {
        implicitHeight: 0

        CloseGlyph {
            objectName: "ispCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            onClicked: ispModal.markSeen()
        }
    }

    contentItem: ColumnLayout {
        spacing: 16

        RoundedImage {
            objectName: "ispImage"
            visible: ispModal.pictureShown
            // Fetched only for a dialog that shows.
            source: ispModal.showISPDialog && ispModal.controller && ispModal.controller.ispContractImageUrl
                    ? "image://cache/" + ispModal.controller.ispContractImageUrl : ""
            asynchronous: true
            fillMode: Image.PreserveAspectCrop
            radius: 6
            Layout.fillWidth: true
            // The service's pictures are banners of 5:2.
            Layout.preferredHeight: Math.round(width * 2 / 5)
            onStatusChanged: ispModal.pictureShown = status === Image.Ready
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
            // Clear of the cross while no picture lies under it.
            Layout.rightMargin: ispModal.pictureShown ? 0 : 12
        }
        Text {
            objectName: "ispName"
            text: ispModal.controller ? String(ispModal.controller.ispContractName) : ""
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 600
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        // What the news means and what "Claim" does: the contract is on the account already, and
        // a bare plan name above "Claim" read as an offer to take up.
        Text {
            objectName: "ispExplanation"
            text: qsTr("Your account is now linked to this plan of your provider. There is nothing to set up: Claim closes this message.")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }
        Button {
            objectName: "ispClaimButton"
            Layout.alignment: Qt.AlignRight
            Layout.preferredHeight: 40
            onClicked: ispModal.markSeen()
            background: Rectangle { radius: 4; color: (parent as Button)?.hovered ? Theme.accent : Theme.brand }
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
