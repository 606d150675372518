import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import brevano

// The e-mail and password form, the sign-in progress and the failure text.
ColumnLayout {
    id: view
    spacing: 12
    width: 380

    property bool busy: false
    property string failureText: ""
    readonly property bool canSubmit: !busy && email.text !== "" && password.text !== ""

    // Return in the password field asks as the button does, and only when the button would.
    function submit() {
        if (!view.canSubmit)
            return
        view.failureText = ""
        LoginController.startLogin(email.text, password.text, remember.checked)
    }

    Connections {
        objectName: "signInEvents"
        target: LoginController
        function onLoginStarted() { view.busy = true; view.failureText = "" }
        function onLoginSuccessful() { view.busy = false; password.text = "" }
        function onLoginFailed(reason, message) {
            view.busy = false
            view.failureText = message !== "" ? message : qsTr("Sign-in failed (reason %1)").arg(reason)
        }
    }

    Label {
        objectName: "signInTitle"
        text: qsTr("Sign in")
        color: "#e8eaf6"
        font.pixelSize: 22
    }
    TextField {
        id: email
        objectName: "emailField"
        Layout.fillWidth: true
        placeholderText: qsTr("E-mail")
        enabled: !view.busy
        inputMethodHints: Qt.ImhEmailCharactersOnly
        onAccepted: password.forceActiveFocus()
    }
    TextField {
        id: password
        objectName: "passwordField"
        Layout.fillWidth: true
        placeholderText: qsTr("Password")
        echoMode: TextInput.Password
        enabled: !view.busy
        onAccepted: view.submit()
    }
    CheckBox {
        id: remember
        objectName: "rememberBox"
        text: qsTr("Remember me")
        enabled: !view.busy
        palette.windowText: "#e8eaf6"
    }
    Button {
        objectName: "signInButton"
        Layout.fillWidth: true
        text: qsTr("Sign in")
        enabled: view.canSubmit
        onClicked: view.submit()
    }
    ProgressBar {
        objectName: "loginProgressBar"
        Layout.fillWidth: true
        visible: view.busy
        from: 0
        to: 100
        value: LoginController.loginProgress
    }
    Label {
        objectName: "loginStatusLabel"
        visible: view.busy
        text: LoginController.loginStatus
        color: "#9fa8da"
    }
    Label {
        objectName: "loginFailureLabel"
        Layout.fillWidth: true
        visible: view.failureText !== ""
        text: view.failureText
        color: "#ef9a9a"
        wrapMode: Text.Wrap
    }
}
