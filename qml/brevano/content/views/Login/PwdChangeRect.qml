import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The login view's card that makes a user signed in with a temporary password choose a new one
// before the client goes on: two masked fields with eye glyphs, five password rules checked on
// every keystroke, one button. After the change it starts the network map with the sign-in's
// initial data, as the form would have. It offers no way back: the sign-in has already
// succeeded, and only a changed password lets it go on.
Rectangle {
    id: formRectangle
    objectName: "pwdChangeRect"

    // The view: which card shows, and what the form handed over.
    required property LoginHost view

    readonly property string newPassword: textFieldNewPassword.text
    readonly property bool ruleLength: newPassword.length >= 8
    readonly property bool ruleNumber: /[0-9]/.test(newPassword)
    readonly property bool ruleSymbol: /[!@#$%^&*()_+\-=\[\]{};':"\\|,.<>\/?]/.test(newPassword)
    readonly property bool ruleLowercase: /[a-z]/.test(newPassword)
    readonly property bool ruleUppercase: /[A-Z]/.test(newPassword)
    readonly property bool allRulesMet: ruleLength && ruleNumber && ruleSymbol && ruleLowercase && ruleUppercase
    readonly property bool canSubmit: allRulesMet && newPassword === textFieldConfirmNewPassword.text

    color: Theme.background
    radius: 6
    Layout.alignment: Qt.AlignRight
    Layout.rightMargin: 100
    // The sign-in card's width, so the three cards of the login view line up.
    Layout.preferredWidth: ShellWindow.resizeAspectRatio === 1 ? 380 : 330
    Layout.preferredHeight: ShellWindow.resizeAspectRatio === 1 ? 572 : 472
    // The same size for the view's loader, which takes the card's implicit size.
    implicitWidth: Layout.preferredWidth
    implicitHeight: Layout.preferredHeight

    function submit() {
        if (!canSubmit)
            return
        console.log("Requesting password change")
        passwordRequirementsColumn.visible = false
        const oldPassword = view.handOverPassword
        const password = textFieldNewPassword.text
        view.isPasswordChange = false
        view.isLoading = true
        LoginController.changePassword(oldPassword, password, view.handOverEmail, view.handOverRememberCredentials)
    }

    Connections {
        objectName: "pwdChangeEvents"
        target: LoginController
        function onPasswordChangeFailed() {
            formRectangle.view.isLoading = false
            formRectangle.view.isPasswordChange = true
            errorRectangleItem.visible = true
        }
        // The form clears its own failure.
        function onPasswordChangeSucceeded() {
            formRectangle.view.isLoading = true
            NetworkMapController.startNetworkMap(true, formRectangle.view.handOverInitialData)
        }
    }

    // One row of the rules list: its glyph follows whether the rule holds.
    component RuleRow: RowLayout {
        property bool met: false
        property alias label: ruleLabel.text
        spacing: 8
        Layout.preferredHeight: 16 * ShellWindow.resizeAspectRatio

        Text {
            objectName: "ruleGlyph"
            text: IconGlyphs.glyph(parent.met ? "\uf00c" : "\ue59b")
            font.family: IconFonts.fontAwesome
            font.weight: Font.Black
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
            color: parent.met ? Theme.success : Theme.error
            // One width for the tick and the narrower cross, so that every rule starts on one line.
            horizontalAlignment: Text.AlignHCenter
            Layout.preferredWidth: font.pixelSize
        }
        Text {
            id: ruleLabel
            font.family: Theme.fontBody
            font.bold: true
            font.pixelSize: Theme.fontSizeCaption
            color: Theme.textBright
        }
    }

    // A password field of the card; its eye glyph is a child of the instance.
    component PasswordField: TextField {
        color: "white"
        placeholderTextColor: Theme.textMuted
        font.family: Theme.fontBody
        font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
        font.weight: Font.Normal
        verticalAlignment: Text.AlignVCenter
        rightPadding: 16 * ShellWindow.resizeAspectRatio + 24
        Layout.fillWidth: true
        Layout.minimumHeight: 48 * ShellWindow.resizeAspectRatio
        background: Rectangle {
            color: Theme.surfaceCard
            radius: 6
            border.color: Theme.surfaceCard
        }
    }

    // The eye glyph at a field's right edge: a click anywhere on it flips `checked`.
    component EyeGlyph: Text {
        id: eye
        property bool checked: false
        text: checked ? "\uf06e" : "\uf070"
        font.family: IconFonts.fontAwesome
        font.weight: Font.Black
        font.pixelSize: Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio
        color: Theme.textPrimary
        anchors.right: parent.right
        anchors.rightMargin: 16 * ShellWindow.resizeAspectRatio
        anchors.verticalCenter: parent.verticalCenter

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: eye.checked = !eye.checked
        }
    }

    ColumnLayout {
        id: form
        objectName: "pwdChangeForm"
        anchors.fill: parent
        anchors.margins: 35 * ShellWindow.resizeAspectRatio
        spacing: 16 * ShellWindow.resizeAspectRatio

        Image {
            id: imageLogo
            objectName: "pwdChangeLogo"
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
            objectName: "pwdChangeTitle"
            text: qsTr("Reset your password")
            font.family: Theme.fontBody
            font.bold: true
            font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
            color: Theme.textPrimary
            Layout.topMargin: 16 * ShellWindow.resizeAspectRatio
        }

        Text {
            objectName: "pwdChangeExplanation"
            text: qsTr("The password you received is temporary. We ask that you reset it now.")
            font.family: Theme.fontBody
            font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
            color: "#95999D"
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
        }

        PasswordField {
            id: textFieldNewPassword
            objectName: "textFieldNewPassword"
            placeholderText: qsTr("New password")
            echoMode: showHideToolButton.checked ? TextInput.Normal : TextInput.Password

            EyeGlyph {
                id: showHideToolButton
                objectName: "showHideToolButton"
            }
        }

        PasswordField {
            id: textFieldConfirmNewPassword
            objectName: "textFieldConfirmNewPassword"
            placeholderText: qsTr("Confirm new password")
            echoMode: showHideConfirmPwd.checked ? TextInput.Normal : TextInput.Password

            EyeGlyph {
                id: showHideConfirmPwd
                objectName: "showHideConfirmPwd"
            }
        }

        ColumnLayout {
            id: passwordRequirementsColumn
            objectName: "passwordRequirementsColumn"
            spacing: 6
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                text: qsTr("Your password must include:")
                font.family: Theme.fontBody
                font.pixelSize: Math.max(Theme.fontSizeBody * ShellWindow.resizeAspectRatio, 12)
                color: "#95999D"
                wrapMode: Text.WordWrap
                Layout.fillWidth: true
            }
            RuleRow {
                objectName: "ruleLengthRow"
                met: formRectangle.ruleLength
                label: qsTr("At least 8 characters")
                Layout.topMargin: 6
                Layout.preferredHeight: 16
            }
            RuleRow {
                objectName: "ruleNumberRow"
                met: formRectangle.ruleNumber
                label: qsTr("At least a number")
            }
            RuleRow {
                objectName: "ruleSymbolRow"
                met: formRectangle.ruleSymbol
                label: qsTr("At least a symbol")
            }
            RuleRow {
                objectName: "ruleLowercaseRow"
                met: formRectangle.ruleLowercase
                label: qsTr("At least a lowercase letter")
            }
            RuleRow {
                objectName: "ruleUppercaseRow"
                met: formRectangle.ruleUppercase
                label: qsTr("At least an uppercase letter")
            }
            Item {
                Layout.fillHeight: true
            }
        }

        Item {
            id: errorRectangleItem
            objectName: "errorRectangleItem"
            visible: false
            Layout.fillWidth: true
            Layout.preferredHeight: 92

            Rectangle {
                id: errorRectangle
                objectName: "errorRectangle"
                anchors.fill: parent
                radius: 4
                color: Theme.errorTint

                RowLayout {
                    anchors.fill: parent
                    anchors.margins: 16
                    spacing: 12

                    Text {
                        text: "\uf06a"
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: Theme.error
                        Layout.alignment: Qt.AlignVCenter
                    }
                    Text {
                        objectName: "errorText"
                        text: qsTr("<b>Oops, something went wrong!</b> Please try again, and if the issue persists, contact support.")
                        textFormat: Text.RichText
                        color: Theme.error
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                        font.weight: 400
                        wrapMode: Text.WordWrap
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignVCenter
                    }
                }
            }
        }

        Button {
            id: buttonLogin
            objectName: "buttonLogin"
            enabled: formRectangle.canSubmit
            Layout.fillWidth: true
            Layout.minimumHeight: 44 * ShellWindow.resizeAspectRatio
            Layout.bottomMargin: 20 * ShellWindow.resizeAspectRatio
            onClicked: formRectangle.submit()
            background: Rectangle {
                objectName: "buttonLoginRectangle"
                radius: 4
                color: buttonLogin.enabled ? Theme.brand : Theme.surfaceHover
            }
            contentItem: Text {
                objectName: "buttonLoginLabel"
                text: qsTr("Confirm and log in")
                font.family: Theme.fontBody
                font.weight: 600
                font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: buttonLogin.enabled ? Theme.textBright : Theme.textPrimary
                opacity: buttonLogin.enabled ? 1 : 0.4
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
        }

        ColumnLayout {
            id: animRoot
            objectName: "pwdChangeAnimRoot"
            visible: formRectangle.view.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true

            Item {
                Layout.fillHeight: true
            }
            Item {
                Layout.topMargin: 10
                Layout.fillWidth: true
                Layout.preferredHeight: loadingLogo.height

                Image {
                    id: loadingLogo
                    objectName: "pwdChangeLoadingLogo"
                    source: "qrc:/qt/qml/brevano/content/assets/images/loading-red-circle.png"
                    smooth: true
                    anchors.centerIn: parent

                    RotationAnimation {
                        id: rotationAnimation
                        objectName: "pwdChangeRotationAnimation"
                        target: loadingLogo
                        property: "rotation"
                        from: 0
                        to: 360
                        duration: 4500
                        loops: Animation.Infinite
                        running: animRoot.visible
                    }
                }
                Label {
                    id: percentageLabel
                    objectName: "pwdChangePercentageLabel"
                    font.family: Theme.fontBody
                    anchors.centerIn: loadingLogo
                    color: Theme.textBright
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeBody
                    text: LoginController.loginProgress + "%"
                }
            }
            Label {
                id: textLoading
                objectName: "pwdChangeTextLoading"
                font.family: Theme.fontBody
                color: Theme.textLoading
                font.weight: 600
                font.pixelSize: Theme.fontSizeSubtitle * ShellWindow.resizeAspectRatio
                text: formRectangle.view.needsUpdate ? qsTr("Looking for updates... ") : LoginController.loginStatus + "..."
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 15 * ShellWindow.resizeAspectRatio
                Layout.bottomMargin: 40 * ShellWindow.resizeAspectRatio
            }
            Item {
                Layout.fillHeight: true
            }
        }
    }
}
