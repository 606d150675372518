import QtQuick
import brevano
import BlurInterface
import "../../LayersManager.js" as LayersManager

// The main window's host of the application-wide dialogs that native code asks for: the
// dialogs of ErrorInterface, shown one at a time from a queue, the session-expired notice, the
// confirmation before an optimisation is switched off, and the status blur of BlurInterface.
// A dialog hides the status blur while it shows; the blur comes back with its current texts
// when the dialogs are done, unless it was hidden meanwhile. Every dialog is a Loader that stays
// inactive until needed and goes inactive again when its dialog closes.
// The main window (overlay, blur, the page loader) and ErrorInterface reach the host through its
// context.
// qmllint disable unqualified
Item {
    id: host
    objectName: "modalDialogHost"

    // What draws the status blur; it reads statusText, statusProgress and isCompleted of
    // `blurComponent`. Without one the blur's state is kept all the same.
    property Component blurDelegate: null
    property alias connectionsMessage: connectionsMessage
    property alias blurComponent: blurComponent
    property alias modalDialogForErrorInterface: modalDialogForErrorInterface
    property alias modalDialogForReuseDetected: modalDialogForReuseDetected
    property alias modalDisconnectionWarningDialog: modalDisconnectionWarningDialog

    anchors.fill: parent

    QtObject {
        id: impl
        // The status blur was asked for and not hidden since; a dialog only covers it.
        property bool blurWanted: false

        function showBlurAgain() {
            if (blurWanted && !connectionsMessage.isAnyModalActive() && !blurComponent.active)
                blurComponent.active = true
        }
        // Run from a dialog's `closed`: the host's own context stays valid while the loader
        // releases the dialog.
        function errorDialogClosed() {
            modalDialogForErrorInterface.active = false
            ErrorInterface.dismissed()
            connectionsMessage.currentModalItem = null
            connectionsMessage.processModalQueue()
        }
        function closeAndGoOn(loader) {
            loader.active = false
            connectionsMessage.processModalQueue()
        }
        // A page's callback; anything that is not a function is ignored.
        function callBack(callback) {
            if (typeof callback === "function")
                callback()
        }
        function errorDialogShowing() {
            return modalDialogForErrorInterface.active
        }
    }

    Connections {
        id: connectionsMessage
        objectName: "connectionsMessage"
        target: ErrorInterface

        property var modalQueue: []
        property var currentModalItem: null

        function isAnyModalActive() {
            return modalDialogForErrorInterface.active || modalDialogForReuseDetected.active
                    || modalDisconnectionWarningDialog.active
        }

        function processModalQueue() {
            if (isAnyModalActive()) {
                return
            }
            if (modalQueue.length === 0) {
                impl.showBlurAgain()
                return
            }
            const item = modalQueue[0]
            modalQueue = modalQueue.slice(1)
            const text = value => (value === undefined || value === null) ? "" : String(value)
            modalDialogForErrorInterface.headerText = text(item.headerText)
            modalDialogForErrorInterface.bodyText = text(item.bodyText)
            modalDialogForErrorInterface.subBodyText = text(item.subBodyText)
            modalDialogForErrorInterface.buttonLeftText = text(item.buttonLeftText)
            modalDialogForErrorInterface.buttonRightText = !item.buttonRightText && !item.buttonLeftText
                    ? qsTr("OK") : text(item.buttonRightText)
            modalDialogForErrorInterface.isLeftButtonFocused = !!item.isLeftButtonFocused
            modalDialogForErrorInterface.dialogWidth = item.dialogWidth || 0
            currentModalItem = item
            blurComponent.active = false
            main.overlay = true
            modalDialogForErrorInterface.active = true
        }

        function onDisplayDialog(title, message, severity, buttonLeftText, buttonRightText, leftButtonActive, subBodyText) {
            modalQueue = modalQueue.concat([{
                headerText: title, bodyText: message, subBodyText: subBodyText,
                buttonLeftText: buttonLeftText, buttonRightText: buttonRightText,
                isLeftButtonFocused: leftButtonActive
            }])
            processModalQueue()
        }

        function onReuseDetected() {
            modalDialogForReuseDetected.active = true
        }
    }

    Connections {
        objectName: "blurConnections"
        target: BlurInterface

        function onDisplayBlur(initialStatusText, initialStatusProgress) {
            impl.blurWanted = true
            blurComponent.statusText = initialStatusText
            blurComponent.statusProgress = initialStatusProgress
            blurComponent.isCompleted = false
            if (impl.errorDialogShowing()) {
                main.overlay = true
                return
            }
            blurComponent.active = true
        }
        function onHideBlur() {
            impl.blurWanted = false
            if (!impl.errorDialogShowing())
                blurComponent.active = false
        }
        function onUpdateProgress(newStatusProgress, isFinished) {
            if (isFinished) {
                blurComponent.isCompleted = true
                if (!impl.errorDialogShowing())
                    main.overlay = false
            }
            blurComponent.statusProgress = newStatusProgress
        }
    }

    Loader {
        id: blurComponent
        objectName: "blurComponent"
        property string statusText: "Checking for Updates..."
        property string statusProgress: "(958KB/12MB)"
        property bool isCompleted: true

        anchors.fill: parent
        active: false
        visible: active
        z: LayersManager.coverZ
        sourceComponent: host.blurDelegate
        onActiveChanged: main.blur = active || impl.errorDialogShowing()
    }

    Loader {
        id: modalDialogForErrorInterface
        objectName: "modalDialogForErrorInterface"
        property string headerText: ""
        property string bodyText: ""
        property string subBodyText: ""
        property string buttonLeftText: ""
        property string buttonRightText: ""
        property int dialogWidth: 0
        property bool isLeftButtonFocused: false

        active: false
        z: LayersManager.popupZ
        sourceComponent: ModalComponent {
            id: errorDialog
            objectName: "errorInterfaceDialog"
            headerText: modalDialogForErrorInterface.headerText
            bodyText: modalDialogForErrorInterface.bodyText
            subBodyText: modalDialogForErrorInterface.subBodyText
            buttonLeftText: modalDialogForErrorInterface.buttonLeftText
            buttonRightText: modalDialogForErrorInterface.buttonRightText
            dialogWidth: modalDialogForErrorInterface.dialogWidth
            isLeftButtonFocused: modalDialogForErrorInterface.isLeftButtonFocused
            isRightButtonFocused: !modalDialogForErrorInterface.isLeftButtonFocused
            // Takes the keyboard at once, so Escape and the default button work without a click.
            focus: true

            Component.onCompleted: {
                main.overlay = true
                open()
            }
            onOpenedChanged: if (!blurComponent.active) main.overlay = opened
            onRightButtonClicked: {
                ErrorInterface.rightButtonClicked()
                close()
            }
            onLeftButtonClicked: {
                const item = connectionsMessage.currentModalItem
                if (item && item.actionLeft === "winDivertAction") {
                    if (!GeneralSettingsController.ndisInstalled) {
                        close()
                        pagesLoader.navigate("views/GeneralSettings/GeneralSettings.qml", "GeneralSettings",
                                             { scrollToPacketsRedirection: true, openNdisInstallModal: true })
                        return
                    }
                    GeneralSettingsController.packetRedirectionMethod = "winpkf"
                } else {
                    ErrorInterface.leftButtonClicked()
                }
                close()
            }
            onClosed: impl.errorDialogClosed()
        }
    }

    Loader {
        id: modalDialogForReuseDetected
        objectName: "modalDialogForReuseDetected"
        active: false
        sourceComponent: ModalComponent {
            objectName: "reuseDetectedDialog"
            headerText: qsTr("Your session has expired")
            bodyText: "<font color='#EBECED'><b>" + qsTr("Please log in again") + "</b></font>"
            buttonRightText: qsTr("Ok, close")
            dialogWidth: 581
            focus: true

            Component.onCompleted: open()
            onOpenedChanged: main.blur = opened
            onRightButtonClicked: close()
            onClosed: impl.closeAndGoOn(modalDialogForReuseDetected)
        }
    }

    // A page that switches off a game with live connections activates this loader and then sets
    // appName, acceptCb and optionally rejectCb on its item.
    Loader {
        id: modalDisconnectionWarningDialog
        objectName: "modalDisconnectionWarningDialog"
        active: false
        sourceComponent: ModalComponent {
            id: disconnectionDialog
            objectName: "disconnectionWarningDialog"
            property string appName: ""
            property var acceptCb: null
            property var rejectCb: null

            headerText: qsTr("Turn off optimization for [%1]").arg(appName)
            bodyText: qsTr("This connection will be stopped. To optimize it again, you’ll need to turn the toggle back on.")
            subBodyText: qsTr("Do you want to continue?")
            buttonLeftText: qsTr("Cancel")
            buttonRightText: qsTr("Yes, turn off")
            focus: true
            isLeftButtonFocused: false
            isRightButtonFocused: true

            Component.onCompleted: open()
            onOpenedChanged: {
                if (!blurComponent.active)
                    main.overlay = opened
                if (!opened) {
                    acceptCb = null
                    rejectCb = null
                }
            }
            onRightButtonClicked: {
                impl.callBack(acceptCb)
                close()
            }
            onLeftButtonClicked: {
                impl.callBack(rejectCb)
                close()
            }
            onRejected: impl.callBack(rejectCb)
            onClosed: impl.closeAndGoOn(modalDisconnectionWarningDialog)
        }
    }
}
// qmllint enable unqualified
