import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import QtQuick.Window
import brevano
import "../../Scripts.js" as Scripts

// The service's in-app messages to the signed-in user, one picture a time in a modal dialog, in
// the order they came, with the message's title and text over it when it has them. A click on the picture runs the message's action; a close without one runs
// its dismiss action; each message is reported shown once its picture loaded and never to be
// shown again when it closes. A message never lies over another live modal: while the guided
// tour's welcome card or a dialog under the window's cover shows, messages wait in the queue.
Dialog {
    id: dialog
    objectName: "notificationsDialog"

    property string content: ""
    property string contentType: ""
    property var currentNotification: null
    readonly property bool isClickable: currentNotification !== null && currentNotification.content_action !== undefined
        && (currentNotification.content_action || {}).type !== "no_action"
    property bool isLoading: false
    property var notifications: []
    property var supportedContentTypes: ["image_url"]
    property var supportedTypes: ["dialog"]
    property bool userHasPerformedAction: false
    // The current message's picture could not be loaded: the user never saw it, so it is not
    // marked "don't show again" and its dismiss action does not run.
    property bool pictureFailed: false
    property alias timerLoad: timerLoad
    // The main window's guided tour, whose welcome card the messages wait for; none in a test.
    property ShellGuidedTour tour: null
    // The message on show is a picture, which the background shows.
    readonly property bool showsPicture: contentType === "image_url" && visible
    // How long a withdrawn or updated message keeps its loading look.
    property int reloadDelayMs: 2000

    function getPageParameters(appId) {
        return GamePageController.getAppInfoById(appId)
    }

    function handleAction(action) {
        Scripts.handleUserMessagesAction(action)
        dialog.close()
    }

    function showNextNotification() {
        currentNotification = notifications[0]
        // Each message starts with no action taken, so its own dismiss action runs on a close.
        userHasPerformedAction = false
        pictureFailed = false
        content = ""
        open()
        content = pictureAddress(currentNotification.content)
        contentType = currentNotification.content_type
    }

    // Remote pictures come through the program's image cache: the engine itself loads nothing
    // from the network.
    function pictureAddress(address) {
        const text = address ? String(address) : ""
        return /^https?:\/\//i.test(text) ? "image://cache/" + text : text
    }

    // Another modal holds the window: the welcome card, or a dialog that put up the cover (this
    // dialog's own cover counts only while it shows).
    readonly property bool otherModalShown: (dialog.tour !== null && dialog.tour.guidedTourModalLoader.active)
                                            || (ShellWindow.overlay && !dialog.visible)

    // The head of the queue, once nothing else holds the window.
    function showWhenFree() {
        if (!dialog.visible && !dialog.otherModalShown && dialog.notifications.length > 0)
            dialog.showNextNotification()
    }

    onOtherModalShownChanged: {
        if (!otherModalShown)
            Qt.callLater(dialog.showWhenFree) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
    }

    // A text field of the message on show (its optional "title" and "text"), empty when missing.
    function messageText(key) {
        const value = currentNotification ? currentNotification[key] : undefined
        return typeof value === "string" ? value : ""
    }

    function indexOfMessage(msgId) {
        return notifications.findIndex(n => n.id === msgId)
    }

    modal: true
    implicitWidth: 820
    implicitHeight: 400
    closePolicy: Popup.NoAutoClose
    parent: T.Overlay.overlay
    anchors.centerIn: parent
    T.Overlay.modal: Rectangle {
        radius: 20
        color: Theme.scrimModal
    }

    onOpenedChanged: {
        ShellWindow.overlay = opened
        isLoading = opened
        if (opened)
            return
        timerLoad.stop()
        if (currentNotification && !pictureFailed)
            ErrorInterface.dontShowUserMessageAnymore(currentNotification.id)
        currentNotification = notifications.length > 0 ? notifications[0] : null
        if (!currentNotification)
            return
        if (currentNotification.dismiss_action !== undefined && !userHasPerformedAction && !pictureFailed)
            handleAction(currentNotification.dismiss_action)
        notifications = notifications.slice(1)
        currentNotification = null
        if (notifications.length > 0)
            showNextNotification()
    }

    background: Rectangle {
        radius: 6
        color: Theme.surfacePanel
        border.width: 1
        border.color: Theme.surfaceHover

        Loader {
            anchors.fill: parent
            visible: dialog.contentType === "image_url"
            active: dialog.showsPicture
            // The picture reads the dialog it is given.
            Component.onCompleted: setSource("NotificationPicture.qml", { dialog: dialog })
        }

        // The message's own words, when the service gave them, over its picture.
        PictureCaption {
            objectName: "notificationCaption"
            anchors.fill: parent
            title: dialog.messageText("title")
            text: dialog.messageText("text")
            titleSize: 24 * ShellWindow.resizeAspectRatio
            textSize: 16 * ShellWindow.resizeAspectRatio
            margins: 32 * ShellWindow.resizeAspectRatio
            opacity: dialog.isLoading ? 0 : 1
        }

        LoadComponent {
            anchors.fill: parent
            visible: dialog.isLoading
            auxText: qsTr("Loading...")
        }
    }

    // The picture lies in the background, under the dialog's own content layer, which would take
    // its clicks: the click area is the content.
    padding: 0
    contentItem: Item {
        MouseArea {
            objectName: "pictureArea"
            anchors.fill: parent
            // A "no_action" message is a picture only: a click neither acts nor closes it.
            enabled: dialog.showsPicture && dialog.isClickable
            cursorShape: dialog.isClickable ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: {
                if (!dialog.isClickable)
                    return
                dialog.userHasPerformedAction = true
                dialog.handleAction(dialog.currentNotification.content_action)
            }
        }
    }

    header: Rectangle {
        id: headerRectangle
        width: dialog.width
        height: 20
        radius: 4
        color: "transparent"

        Text {
            id: closeButton
            objectName: "notificationsCloseButton"
            text: IconGlyphs.glyph("\uf00d")
            color: Theme.textPrimary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: 22 * ShellWindow.resizeAspectRatio
            anchors.top: parent.top
            anchors.topMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            MouseArea {
                objectName: "notificationsCloseArea"
                width: closeButton.width
                height: closeButton.height
                onClicked: dialog.close()
                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }

    Timer {
        id: timerLoad
        property bool isUpdate: false
        interval: dialog.reloadDelayMs
        repeat: false
        triggeredOnStart: false
        onTriggered: {
            if (isUpdate) {
                dialog.content = dialog.pictureAddress(dialog.currentNotification.content)
                dialog.contentType = dialog.currentNotification.content_type
            } else {
                dialog.userHasPerformedAction = true
                dialog.close()
            }
            dialog.isLoading = false
        }
    }

    Connections {
        id: connectionsNotifications
        target: ErrorInterface

        function onUserMessageAdded(msg_id, msg) {
            if (!dialog.supportedContentTypes.includes(msg.content_type) || !dialog.supportedTypes.includes(msg.type))
                return
            dialog.notifications = dialog.notifications.concat([msg])
            ShellSession.notificationsLength = dialog.notifications.length
            if (ShellWindow.window.visibility !== Window.Maximized) {
                const count = dialog.notifications.length
                ShellWindow.tray.showMessage(qsTr("There is a new message for you"),
                                 qsTr("%1 new %2").arg(count).arg(count > 1 ? qsTr("messages") : qsTr("message")))
            }
            dialog.showWhenFree()
        }

        function onUserMessageRemoved(msg_id) {
            const index = dialog.indexOfMessage(msg_id)
            if (index < 0)
                return
            if (dialog.currentNotification && dialog.currentNotification.id === msg_id) {
                dialog.isLoading = true
                timerLoad.isUpdate = false
                timerLoad.start()
                return
            }
            const queue = dialog.notifications.slice()
            queue.splice(index, 1)
            dialog.notifications = queue
        }

        function onUserMessageUpdated(msg_id, msg) {
            const index = dialog.indexOfMessage(msg_id)
            if (index < 0)
                return
            if (dialog.currentNotification && dialog.currentNotification.id === msg_id) {
                dialog.isLoading = true
                dialog.currentNotification = msg
                timerLoad.isUpdate = true
                timerLoad.start()
            }
            const queue = dialog.notifications.slice()
            queue[index] = msg
            dialog.notifications = queue
        }
    }
}
