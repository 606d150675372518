pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The login view's card for the six-character code the service e-mails when a sign-in needs a
// second factor: six boxes that spread a pasted code, a resend link with its countdown, Submit,
// and the support link. It follows LoginController's answers at all times, also while hidden,
// and keeps its digits, flags and countdown across hiding and showing. The login view makes it
// on the first code request and hands it the answer that asked for the code.
Rectangle {
    id: root
    objectName: "twoFactorAuthRect"

    property string email: ""
    property string errorMessage: ""
    property bool isError: false
    property bool isExpired: false
    property bool isLoading: false
    property bool isSuccess: false
    property int resendTimerValue: 0
    property string successMessage: ""
    property bool updating: false
    // A resend asked for and not answered yet. The service takes one request at a time, so a code
    // submitted meanwhile would only be refused; Submit waits for the answer instead. The answer
    // always comes: the service's requests end with a failure at their deadline.
    property bool resendPending: false

    // The seconds a new code must wait after a resend.
    readonly property int resendWaitSeconds: 60
    // The marker with which the controller says that a code has just been sent.
    readonly property string codeSentMarker: "{8c573b11-3a63-4acd-b961-e766f1dbc6e1}"
    readonly property bool codeComplete: impl.code.length === 6
    readonly property bool canSubmit: !isExpired && !isLoading && !resendPending && codeComplete

    signal loginSuccess()

    radius: 6
    color: Theme.background
    Layout.alignment: Qt.AlignRight
    // The sign-in card's width, so the three cards of the login view line up.
    Layout.preferredWidth: ShellWindow.resizeAspectRatio === 1 ? 380 : 330
    Layout.rightMargin: 100
    implicitWidth: ShellWindow.resizeAspectRatio === 1 ? 380 : 330
    implicitHeight: column.implicitHeight + 2 * column.anchors.margins

    function getAllCodes() {
        let code = ""
        for (let i = 0; i < codeRepeater.count; ++i) {
            const box = codeRepeater.itemAt(i)
            if (box)
                code += box.text
        }
        return code
    }

    function maskEmail(emailStr) {
        const parts = emailStr.split("@")
        if (parts.length < 2)
            return emailStr
        const local = parts[0]
        const domain = parts[1]
        if (local.length <= 2)
            return local + "@" + domain
        return local.charAt(0) + "******" + local.charAt(local.length - 1) + "@" + domain
    }

    function clearErrorState() {
        if (isError || isExpired) {
            isError = false
            isExpired = false
            errorMessage = ""
        }
    }

    function focusBox(index) {
        const box = codeRepeater.itemAt(index)
        if (box)
            box.forceActiveFocus()
    }

    function handleTextChanged(index, newText) {
        if (updating)
            return
        updating = true
        clearErrorState()
        if (newText.length > 1) {
            const characters = newText.split("")
            for (let i = 0; i < characters.length; ++i) {
                const box = codeRepeater.itemAt(index + i)
                if (index + i < 6 && box)
                    box.text = characters[i]
            }
            focusBox(Math.min(index + characters.length, 5))
        } else if (newText.length === 1 && index < 5) {
            focusBox(index + 1)
        }
        updating = false
        impl.code = getAllCodes()
    }

    function handleBackspace(index, boxText) {
        if (boxText === "" && index > 0) {
            const previous = codeRepeater.itemAt(index - 1)
            previous.forceActiveFocus()
            previous.text = ""
        }
        clearErrorState()
    }

    function submit() {
        const code = getAllCodes()
        if (code.length !== 6 || !canSubmit)
            return
        isError = false
        errorMessage = ""
        isLoading = true
        LoginController.verifyTwoFactor(code)
    }

    function handleResend() {
        if (resendTimerValue > 0)
            return
        resendTimerValue = resendWaitSeconds
        isError = false
        errorMessage = ""
        isExpired = false
        isSuccess = false
        successMessage = ""
        resendPending = true
        LoginController.resendTwoFactorCode()
    }

    function showSuccess(text) {
        isSuccess = true
        successMessage = text
        // A running timer keeps its schedule.
        successMessageTimer.start()
    }

    function showError(text) {
        isError = true
        errorMessage = text
    }

    // The controller's answer to a sign-in or a code.
    function applyLoginFailure(reason, message) {
        isLoading = false
        switch (reason) {
        case LoginController.TwoFactorAuthRequired:
            isError = false
            errorMessage = ""
            if (message.startsWith(codeSentMarker))
                showSuccess(qsTr("A code has been sent."))
            break
        case LoginController.TwoFactorCodeInvalid:
            showError(qsTr("The verification code entered is incorrect. Please try again."))
            break
        case LoginController.TwoFactorChallengeExpired:
            isExpired = true
            showError(qsTr("The verification code is invalid or has expired. Please try again."))
            break
        default:
            showError(qsTr("Something went wrong. Please try again."))
            break
        }
    }

    function openSupport(link) {
        if (link !== "support" || isLoading)
            return
        const language = AppController.applicationLanguage.substring(0, 2)
        AppController.openUrl(ServiceLinks.webSite + "/" + language + "/knowledgebase/3")
    }

    // Box 0 takes the keyboard once, when the card is first on screen: the login view makes the
    // card hidden, and a hidden box must not take the keys typed into the form.
    function takeFirstFocus() {
        if (!visible || impl.focusTaken)
            return
        impl.focusTaken = true
        focusBox(0)
    }
    Component.onCompleted: takeFirstFocus()
    onVisibleChanged: takeFirstFocus()

    QtObject {
        id: impl
        // The boxes' texts joined, kept current by every edit.
        property string code: ""
        property bool focusTaken: false
    }

    Timer {
        id: resendCountdown
        objectName: "resendCountdown"
        interval: 1000
        repeat: true
        running: root.resendTimerValue > 0
        onTriggered: root.resendTimerValue = Math.max(0, root.resendTimerValue - 1)
    }

    Timer {
        id: successMessageTimer
        objectName: "successMessageTimer"
        interval: 4000
        onTriggered: {
            root.isSuccess = false
            root.successMessage = ""
        }
    }

    Connections {
        objectName: "twoFactorEvents"
        target: LoginController
        function onLoginFailed(reason, message) {
            root.applyLoginFailure(reason, message)
        }
        function onLoginSuccessful(initialData) {
            root.loginSuccess()
        }
        function onTwoFactorResendResult(success, error) {
            root.resendPending = false
            if (success) {
                root.isError = false
                root.errorMessage = ""
                root.showSuccess(qsTr("A new code has been sent."))
                return
            }
            root.isSuccess = false
            root.successMessage = ""
            switch (error) {
            case LoginController.TwoFactorResendError.OnCooldown:
                root.resendTimerValue = root.resendWaitSeconds
                root.showError(qsTr("Please wait before requesting another code."))
                break
            case LoginController.TwoFactorResendError.SendFailed:
                root.showError(qsTr("Failed to resend the code. Please try again."))
                break
            case LoginController.TwoFactorResendError.CodeInvalid:
                root.showError(qsTr("The verification code is invalid or has expired. Please try again."))
                break
            case LoginController.TwoFactorResendError.ChallengeExpired:
                root.showError(qsTr("Something went wrong. Please try again. (Error: 2FA-RESEND-CHL-EXP)"))
                break
            default:
                root.showError(qsTr("Something went wrong. Please try again. (Error: 2FA-RESEND-UNK)"))
                break
            }
        }
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 35 * ShellWindow.resizeAspectRatio
        spacing: 0

        Image {
            objectName: "twoFactorLogo"
            source: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png"
            // The logo's box; the shipped mark is square, so it is fitted into the box, not cropped.
            sourceSize.width: 134 * ShellWindow.resizeAspectRatio
            sourceSize.height: 28 * ShellWindow.resizeAspectRatio
            fillMode: Image.PreserveAspectFit
            Layout.preferredWidth: 134 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 28 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignHCenter
        }

        Text {
            objectName: "twoFactorTitle"
            text: qsTr("Verify it's you")
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
            font.weight: 600
            color: Theme.textPrimary
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.topMargin: 36 * ShellWindow.resizeAspectRatio
        }

        Text {
            id: instructionText
            objectName: "instructionText"
            // The address is the user's own input: plain text.
            textFormat: Text.PlainText
            text: qsTr("Please enter the 6-digit code sent to your email (%1)").arg(root.maskEmail(root.email))
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
            font.weight: 500
            color: Theme.textSecondary
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.preferredHeight: 60 * ShellWindow.resizeAspectRatio
            Layout.topMargin: 18 * ShellWindow.resizeAspectRatio
        }

        RowLayout {
            objectName: "codeRow"
            spacing: 8 * ShellWindow.resizeAspectRatio
            Layout.fillWidth: true
            Layout.preferredHeight: 48 * ShellWindow.resizeAspectRatio
            Layout.topMargin: 36 * ShellWindow.resizeAspectRatio

            Repeater {
                id: codeRepeater
                objectName: "codeRepeater"
                model: 6

                TextField {
                    id: digitInput
                    objectName: "digitInput" + index
                    required property int index
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.fillHeight: true
                    enabled: !root.isLoading
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
                    color: root.isLoading ? Theme.textSecondary : "white"
                    padding: 0
                    background: Rectangle {
                        objectName: "digitBackground"
                        color: Theme.surfaceCard
                        radius: 4
                        border.width: 1
                        border.color: (root.isError || root.isExpired) ? Theme.error
                            : (digitInput.activeFocus && !root.isLoading) ? Theme.textMuted
                            : Theme.surfaceCard
                    }
                    onTextChanged: root.handleTextChanged(index, text)
                    // Before the box's own editing, which then deletes as usual.
                    Keys.onPressed: event => {
                        if (event.key === Qt.Key_Backspace)
                            root.handleBackspace(index, text)
                        event.accepted = false
                    }
                }
            }
        }

        Rectangle {
            id: messagePanel
            objectName: "messagePanel"
            visible: root.isSuccess || (root.errorMessage !== "" && !root.isLoading)
            color: root.isSuccess ? "#1A25AE88" : Theme.errorTint
            radius: 4
            Layout.fillWidth: true
            Layout.preferredHeight: msgRow.height + 20
            Layout.topMargin: 16 * ShellWindow.resizeAspectRatio

            RowLayout {
                id: msgRow
                objectName: "msgRow"
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 16
                anchors.rightMargin: 10
                spacing: 16

                Text {
                    objectName: "messageIcon"
                    text: root.isSuccess ? "\uf058" : "\uf057"
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBodyLarge
                    color: root.isSuccess ? "#25AE88" : Theme.error
                    Layout.alignment: Qt.AlignVCenter
                }
                Text {
                    id: messageText
                    objectName: "messageText"
                    textFormat: Text.PlainText
                    text: root.isSuccess ? root.successMessage : root.errorMessage
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    wrapMode: Text.WordWrap
                    color: root.isSuccess ? "#25AE88" : Theme.error
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter
                }
            }
        }

        Text {
            id: resendLink
            objectName: "resendLink"
            text: root.resendTimerValue > 0 ? qsTr("Resend code (%1s)").arg(root.resendTimerValue) : qsTr("Resend code")
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption * ShellWindow.resizeAspectRatio
            font.underline: true
            horizontalAlignment: Text.AlignLeft
            color: root.isLoading ? Theme.textMuted
                : mouseAreaResend.containsMouse ? Theme.accent
                : root.resendTimerValue > 0 ? Theme.textMuted
                : Theme.textPrimary
            Layout.topMargin: 16 * ShellWindow.resizeAspectRatio

            MouseArea {
                id: mouseAreaResend
                objectName: "mouseAreaResend"
                anchors.fill: parent
                hoverEnabled: true
                readonly property bool active: root.resendTimerValue === 0 && !root.isLoading
                cursorShape: active ? Qt.PointingHandCursor : Qt.ArrowCursor
                onClicked: {
                    if (active)
                        root.handleResend()
                }
            }
        }

        Item {
            objectName: "submitArea"
            Layout.fillWidth: true
            // The sign-in card's button: its height, colours and label.
            Layout.preferredHeight: 44 * ShellWindow.resizeAspectRatio
            Layout.topMargin: 24 * ShellWindow.resizeAspectRatio

            Button {
                id: submitButton
                objectName: "submitButton"
                anchors.fill: parent
                enabled: root.canSubmit
                onClicked: root.submit()
                background: Rectangle {
                    objectName: "submitBackground"
                    radius: 4
                    color: root.isLoading ? Theme.surfaceHover
                        : submitButton.enabled && submitButtonMouseArea.containsMouse ? Theme.accent
                        : submitButton.enabled ? Theme.brand
                        : Theme.surfaceHover
                }
                contentItem: Item {
                    implicitHeight: 32
                    RowLayout {
                        anchors.centerIn: parent
                        spacing: 8

                        Image {
                            objectName: "submitSpinner"
                            source: "qrc:/qt/qml/brevano/content/assets/images/loading-white-circle.svg"
                            sourceSize.width: 16
                            sourceSize.height: 16
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            visible: root.isLoading
                            RotationAnimation on rotation {
                                from: 0
                                to: 360
                                duration: 1000
                                loops: Animation.Infinite
                                running: root.isLoading
                            }
                        }
                        Text {
                            objectName: "submitLabel"
                            text: root.isLoading ? qsTr("Verifying code...") : qsTr("Submit")
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
                            font.weight: 600
                            color: submitButton.enabled ? Theme.textBright : Theme.textPrimary
                            opacity: submitButton.enabled || root.isLoading ? 1 : 0.4
                        }
                    }
                }
            }

            // Tracks the pointer also while the button is disabled; the button takes the clicks.
            MouseArea {
                id: submitButtonMouseArea
                objectName: "submitButtonMouseArea"
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                cursorShape: !submitButton.enabled && !root.isLoading ? Qt.ForbiddenCursor : Qt.PointingHandCursor
            }

            BrevanoToolTip {
                id: disabledToolTip
                objectName: "disabledToolTip"
                parent: submitButton
                visible: submitButtonMouseArea.containsMouse && !submitButton.enabled && !root.isLoading
                    && !root.isExpired
                delay: 100
                timeout: 3000
                // Why Submit is off: a pending resend says so, whatever the boxes hold.
                title: root.resendPending ? qsTr("Please wait while a new code is sent.")
                                          : qsTr("Please fill out all fields.")
            }
        }

        Text {
            id: supportText
            objectName: "supportText"
            text: qsTr("Don't have access to this email? <font color='#EBECED'><a href='support' style='text-decoration: underline; color: #EBECED;'> Talk with our Support</a></font>")
            textFormat: Text.RichText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption * ShellWindow.resizeAspectRatio
            color: Theme.textMuted
            opacity: root.isLoading ? 0.5 : 1
            Layout.fillWidth: true
            Layout.preferredHeight: 36 * ShellWindow.resizeAspectRatio
            Layout.topMargin: 16 * ShellWindow.resizeAspectRatio
            onLinkActivated: link => root.openSupport(link)

            MouseArea {
                objectName: "supportLinkArea"
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: supportText.hoveredLink !== "" && !root.isLoading ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
