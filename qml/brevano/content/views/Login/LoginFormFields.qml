import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import brevano

// The entry column of the sign-in card: the fields, the options row, the failure rows, the login
// button and the other ways in. The card starts the browser sign-ins and follows the links.
ColumnLayout {
    id: content
    spacing: 0

    readonly property color warningColor: Theme.error
    readonly property color warningBg: Theme.errorTint

    signal ssoRequested(string service)
    signal failureLinkActivated(string link)
    signal ssoLinkActivated(string link)

    property alias textFieldEmail: textFieldEmail
    property alias textFieldPassword: textFieldPassword
    property alias rememberCredentials: rememberCredentials
    property alias errorLoginRectangle: errorLoginRectangle
    property alias errorCombinedText: errorCombinedText
    property alias ssoWarningRectangle: ssoWarningRectangle
    property alias infoSSOLoginText: infoSSOLoginText

    readonly property real fieldFontSize: Math.max(14 * ShellWindow.resizeAspectRatio, 12)

    function validateEmail(email) {
        errorLoginRectangle.visible = false
        if (!email)
            return false
        return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)
    }

    RowLayout {
        spacing: -5
        Layout.minimumHeight: 48 * ShellWindow.resizeAspectRatio
        Layout.fillWidth: true

        TextField {
            id: textFieldEmail
            objectName: "emailField"

            property string errorMessage: ""
            // Orange while the field's entry is refused.
            property color borderColor: Theme.surfaceCard

            // Whitespace never stays in an address, wherever it was typed or pasted.
            onTextChanged: {
                const cleaned = text.trim().replace(/\s/g, "")
                if (cleaned !== text)
                    text = cleaned
            }

            function validateEmailField() {
                if (text === "") {
                    errorMessage = qsTranslate("LoginFormRect", "Email cannot be empty")
                    borderColor = Theme.accent
                    return false
                }
                if (!content.validateEmail(text)) {
                    errorMessage = qsTranslate("LoginFormRect", "Please enter a valid Email")
                    borderColor = Theme.accent
                    return false
                }
                errorMessage = ""
                borderColor = Theme.surfaceCard
                return true
            }

            Layout.preferredHeight: 48 * ShellWindow.resizeAspectRatio
            Layout.fillWidth: true
            placeholderText: qsTranslate("LoginFormRect", "Enter email")
            placeholderTextColor: Theme.textMuted
            color: "white"
            leftPadding: 15
            hoverEnabled: true
            verticalAlignment: TextInput.AlignVCenter
            font.family: Theme.fontBody
            font.pixelSize: content.fieldFontSize
            background: Rectangle {
                objectName: "textFieldEmailRectangle"
                radius: 4
                color: Theme.surfaceCard
                border.color: textFieldEmail.borderColor
            }
            KeyNavigation.tab: textFieldPassword
            // Enter and Return end the editing here and then reach the card, which submits.
            onEditingFinished: validateEmailField()
            // The remembered sign-in's address (a session that expired): only the password is
            // asked again.
            Component.onCompleted: {
                errorMessage = ""
                text = LoginController.rememberedEmail()
            }
        }
    }

    Label {
        id: errorLabelEmail
        objectName: "errorLabelEmail"
        font.family: Theme.fontBody
        text: textFieldEmail.errorMessage
        visible: text !== ""
        color: Theme.accent
        font.pixelSize: Theme.fontSizeCaption
        Layout.preferredWidth: 240
        Layout.preferredHeight: 18
        Layout.topMargin: 4 * ShellWindow.resizeAspectRatio
    }

    TextField {
        id: textFieldPassword
        objectName: "passwordField"

        property string errorMessage: ""
        // Orange while the field's entry is refused.
        property color borderColor: Theme.surfaceCard

        function validatePasswordField() {
            if (text === "") {
                errorMessage = qsTranslate("LoginFormRect", "Password cannot be empty")
                borderColor = Theme.accent
                return false
            }
            errorMessage = ""
            borderColor = Theme.surfaceCard
            return true
        }

        Layout.minimumHeight: 48 * ShellWindow.resizeAspectRatio
        Layout.fillWidth: true
        Layout.topMargin: (errorLabelEmail.visible ? 8 : 16) * ShellWindow.resizeAspectRatio
        placeholderText: qsTranslate("LoginFormRect", "Enter password")
        placeholderTextColor: Theme.textMuted
        color: "white"
        // The show/hide button sits at the end of the line, which a right-to-left layout mirrors.
        leftPadding: LayoutMirroring.enabled ? showHideToolButton.width + 15 : 15
        rightPadding: LayoutMirroring.enabled ? 15 : showHideToolButton.width + 15
        hoverEnabled: false
        verticalAlignment: TextInput.AlignVCenter
        font.family: Theme.fontBody
        font.styleName: "Regular"
        font.pixelSize: content.fieldFontSize
        echoMode: showHideToolButton.checked ? TextInput.Normal : TextInput.Password
        background: Rectangle {
            objectName: "textFieldPasswordRectangle"
            radius: 4
            color: Theme.surfaceCard
            border.color: textFieldPassword.borderColor
        }
        onEditingFinished: validatePasswordField()

        Text {
            id: showHideToolButton
            objectName: "showHideToolButton"

            property bool checked: false

            anchors.right: parent.right
            anchors.rightMargin: 15
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.textPrimary
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 10)
            text: checked ? "\uf06e" : "\uf070"

            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: showHideToolButton.checked = !showHideToolButton.checked
            }
        }
    }

    Label {
        id: errorLabelPassword
        objectName: "errorLabelPassword"
        font.family: Theme.fontBody
        text: textFieldPassword.errorMessage
        visible: text !== ""
        color: Theme.accent
        font.pixelSize: Theme.fontSizeCaption
        Layout.preferredWidth: 240 * ShellWindow.resizeAspectRatio
        Layout.preferredHeight: 18 * ShellWindow.resizeAspectRatio
        Layout.topMargin: 4 * ShellWindow.resizeAspectRatio
    }

    RowLayout {
        spacing: 8 * ShellWindow.resizeAspectRatio
        Layout.fillWidth: true
        Layout.topMargin: (errorLabelPassword.visible ? 8 : 16) * ShellWindow.resizeAspectRatio

        CheckBox {
            id: rememberCredentials
            objectName: "rememberBox"
            checked: true
            contentItem: null
            padding: 0
            Layout.preferredWidth: 24 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 24 * ShellWindow.resizeAspectRatio
            Layout.topMargin: ShellWindow.resizeAspectRatio === 1 ? 3 : 2
            indicator: Rectangle {
                objectName: "rememberIndicator"
                width: 18 * ShellWindow.resizeAspectRatio
                height: 18 * ShellWindow.resizeAspectRatio
                radius: 3 * ShellWindow.resizeAspectRatio
                anchors.centerIn: parent
                border.width: 1
                color: !rememberCredentials.enabled ? Theme.border : rememberCredentials.checked ? Theme.checkFill : "transparent"
                border.color: !rememberCredentials.enabled ? Theme.border : rememberCredentials.checked ? Theme.checkFill : Theme.textMuted

                Text {
                    anchors.centerIn: parent
                    text: "\uf00c"
                    color: Theme.scrim
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeBody * ShellWindow.resizeAspectRatio
                    visible: rememberCredentials.checked
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: rememberCredentials.checked = !rememberCredentials.checked
            }
        }
        // A translation longer than the card wraps the labels (the link up to half the row) instead
        // of widening the card.
        Text {
            objectName: "rememberLabel"
            text: qsTranslate("LoginFormRect", "Keep me logged in")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
            font.bold: true
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
        }
        Item { Layout.fillWidth: true }
        Label {
            id: labelForgotPassword
            objectName: "labelForgotPassword"
            font.family: Theme.fontBody
            text: qsTranslate("LoginFormRect", "Forgot password?")
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.WordWrap
            Layout.maximumWidth: content.width / 2
            font.pixelSize: Theme.fontSizeCaption
            font.bold: true
            font.styleName: "Bold"
            font.underline: true
            font.capitalization: Font.MixedCase
            color: mouseAreaForgotPassword.containsMouse ? Theme.accent : Theme.textSecondary
            MouseArea {
                id: mouseAreaForgotPassword
                objectName: "mouseAreaForgotPassword"
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: AppController.openUrl(ServiceLinks.campaignPage("/password/reset", "Login", "button_password"))
            }
        }
    }

    Rectangle {
        id: errorLoginRectangle
        objectName: "errorLoginRectangle"
        visible: false
        radius: 4
        color: content.warningBg
        border.color: "transparent"
        Layout.fillWidth: true
        Layout.topMargin: 16 * ShellWindow.resizeAspectRatio
        implicitHeight: Math.max(44 * ShellWindow.resizeAspectRatio, contentRow.implicitHeight + 2 * 16 * ShellWindow.resizeAspectRatio)

        RowLayout {
            id: contentRow
            anchors.fill: parent
            anchors.margins: 16 * ShellWindow.resizeAspectRatio
            spacing: 8 * ShellWindow.resizeAspectRatio

            Text {
                id: iconLoginError
                text: "\uf06a"
                color: content.warningColor
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBody
                Layout.alignment: Qt.AlignVCenter
            }
            Text {
                id: errorCombinedText
                objectName: "errorCombinedText"
                color: content.warningColor
                textFormat: Text.RichText
                wrapMode: Text.WordWrap
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
                Layout.fillWidth: true
                onLinkActivated: link => content.failureLinkActivated(link)
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    acceptedButtons: Qt.NoButton
                    cursorShape: errorCombinedText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
            }
        }
    }

    Rectangle {
        id: ssoWarningRectangle
        objectName: "ssoWarningRectangle"
        visible: false
        radius: 4
        color: "#1A4083FF"
        border.width: 1
        border.color: "transparent"
        Layout.fillWidth: true
        Layout.preferredHeight: 72 * ShellWindow.resizeAspectRatio
        Layout.topMargin: 16 * ShellWindow.resizeAspectRatio

        Text {
            id: iconLoginSSOInfo
            text: "\uf05a"
            color: Theme.info
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 10)
            anchors.left: parent.left
            anchors.leftMargin: 16 * ShellWindow.resizeAspectRatio
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: infoSSOLoginText
            objectName: "infoSSOLoginText"
            text: ""
            color: Theme.info
            lineHeight: 1.3
            width: parent.width * 0.85
            wrapMode: Text.WordWrap
            font.family: Theme.fontBody
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
            anchors.left: iconLoginSSOInfo.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            onLinkActivated: link => content.ssoLinkActivated(link)
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                cursorShape: infoSSOLoginText.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
            }
        }
    }

    Button {
        id: buttonLogin
        objectName: "signInButton"

        function validateFields() {
            let valid = textFieldEmail.validateEmailField()
            if (valid)
                valid = textFieldPassword.validatePasswordField()
            return valid
        }

        enabled: textFieldEmail.text !== "" && textFieldPassword.text !== "" && validateFields()
        Layout.minimumHeight: 44 * ShellWindow.resizeAspectRatio
        Layout.fillWidth: true
        Layout.topMargin: 24 * ShellWindow.resizeAspectRatio
        background: Rectangle {
            objectName: "buttonLoginRectangle"
            radius: 4
            color: !buttonLogin.enabled ? Theme.surfaceHover : buttonLoginHover.hovered ? Theme.accent : Theme.brand
            Behavior on color {
                ColorAnimation { duration: 50; easing.type: Easing.Linear }
            }
        }
        contentItem: Text {
            text: qsTranslate("LoginFormRect", "Login")
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.fontBody
            font.weight: 600
            font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
            color: buttonLogin.enabled ? Theme.textBright : Theme.textPrimary
            opacity: buttonLogin.enabled ? 1 : 0.4
            Behavior on visible {
                NumberAnimation { duration: 400; easing.type: Easing.InQuad }
            }
        }
        HoverHandler {
            id: buttonLoginHover
            cursorShape: Qt.PointingHandCursor
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        onClicked: LoginController.startLogin(textFieldEmail.text, textFieldPassword.text, rememberCredentials.checked)
    }

    ColumnLayout {
        spacing: 24 * ShellWindow.resizeAspectRatio
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 12 * ShellWindow.resizeAspectRatio

        Text {
            text: qsTranslate("LoginFormRect", "Or continue with")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.weight: 600
            font.pixelSize: Theme.fontSizeCaption
            font.bold: true
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 5 * ShellWindow.resizeAspectRatio
        }
        RowLayout {
            objectName: "socialLoginRow"
            // At the smaller scale the captions are wider than the circles and the gap between
            // them: the row leaves 16 px between the two captions.
            spacing: Math.max(32 * ShellWindow.resizeAspectRatio,
                              (googleLoginButton.captionWidth + discordLoginButton.captionWidth) / 2
                              - googleLoginButton.width + 16)
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: -6

            SocialLoginButton {
                id: googleLoginButton
                objectName: "googleLoginButton"
                text: qsTranslate("LoginFormRect", "Google")
                iconSource: "qrc:/qt/qml/brevano/content/assets/images/login/google-icon.png"
                isDiscordAuth: false
                onClicked: content.ssoRequested("Google")
            }
            SocialLoginButton {
                id: discordLoginButton
                objectName: "discordLoginButton"
                text: qsTranslate("LoginFormRect", "Discord")
                iconSource: "qrc:/qt/qml/brevano/content/assets/images/login/discord-icon.png"
                isDiscordAuth: true
                onClicked: content.ssoRequested("Discord")
            }
        }
        RowLayout {
            spacing: 6 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 32 * ShellWindow.resizeAspectRatio

            Label {
                text: qsTranslate("LoginFormRect", "Don't have an account?")
                color: Theme.textSecondary
                font.family: Theme.fontBody
                font.weight: 400
                font.pixelSize: Theme.fontSizeCaption
                Layout.alignment: Qt.AlignVCenter
            }
            Label {
                id: labelCreateAccount
                objectName: "labelCreateAccount"
                text: qsTranslate("LoginFormRect", "Register")
                font.family: Theme.fontBody
                font.weight: 600
                font.pixelSize: Theme.fontSizeCaption
                font.underline: true
                color: mouseAreaCreateAccount.containsMouse ? Theme.accent : Theme.textPrimary
                Layout.alignment: Qt.AlignVCenter
                MouseArea {
                    id: mouseAreaCreateAccount
                    objectName: "mouseAreaCreateAccount"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: AppController.openUrl(ServiceLinks.campaignPage("/register", "Login", "button_register"))
                }
            }
        }
    }
}
