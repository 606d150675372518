import QtQuick
// The attached Overlay comes from QtQuick.Controls; the controls themselves are the Basic style's.
import QtQuick.Controls
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The tools' settings dialog: the probe interval of the current tool, the MTR probe size and the
// TCPing port (automatic or typed). Every change is checked at once; what is wrong shows in one
// error box and keeps "Done" disabled. The dialog stores nothing: the tools tab loads the values,
// saves or resets them on the two buttons and closes it. Every close restores the loaded values.
Dialog {
    id: settingsPopup
    objectName: "settingsPopup"

    property bool isMtr: false
    property bool isTcp: false
    property bool showPingSize: true
    property bool showTcpPort: false
    property string buttonLeftText: qsTr("Clear all")
    property string buttonRightText: qsTr("Done")
    property string buttonRightIcon: ""
    property bool isLeftButtonFocused: false
    property bool isRightButtonLoading: false

    property alias intervalMs: intervalText.text
    property alias pingSizeBytes: pingSizeText.text
    property alias tcpPort: tcpPortText.text
    property string portMode: "auto"

    readonly property int minIntervalMs: 500
    readonly property int maxIntervalMs: 4000
    readonly property int minPingSizeBytes: 1
    readonly property int maxPingSizeBytes: 1472
    readonly property int defaultPingSizeBytes: 64
    readonly property int minTcpPort: 1
    readonly property int maxTcpPort: 65535
    readonly property int defaultPingIntervalMs: ScannerController.defaultPingIntervalMs
    readonly property int defaultTcpPingIntervalMs: ScannerController.defaultTcpPingIntervalMs
    readonly property int defaultMtrIntervalMs: ScannerController.defaultMtrIntervalMs
    readonly property int currentDefaultIntervalMs: isMtr ? defaultMtrIntervalMs
                                                  : isTcp ? defaultTcpPingIntervalMs : defaultPingIntervalMs

    property string initialIntervalMs: String(currentDefaultIntervalMs)
    property string initialPingSizeBytes: String(defaultPingSizeBytes)
    property string initialPortMode: "auto"
    property string initialTcpPort: ""

    readonly property var portModeOptions: [{ id: "auto", label: qsTr("Auto detect") }, { id: "custom", label: qsTr("Custom") }]

    readonly property string intervalErrorText: buildIntervalErrorText(intervalMs)
    readonly property string pingSizeErrorText: showPingSize ? buildPingSizeErrorText(pingSizeBytes) : ""
    readonly property string tcpPortErrorText: showTcpPort && portMode === "custom" ? buildTcpPortErrorText(tcpPort) : ""
    readonly property string validationMessage: buildValidationMessage(intervalErrorText, pingSizeErrorText, tcpPortErrorText)

    signal leftButtonClicked()
    signal rightButtonClicked()

    function parseNumber(value) {
        const n = parseInt(String(value ? value : "").trim(), 10)
        return isFinite(n) ? n : NaN
    }

    function normalizeValue(value, fallbackValue, minimumValue) {
        const n = parseNumber(value)
        return !isFinite(n) || n < minimumValue ? String(fallbackValue) : String(n)
    }

    function loadValues(intervalValue, pingSizeValue, tcpPortValue) {
        initialIntervalMs = normalizeValue(intervalValue, currentDefaultIntervalMs, minIntervalMs)
        initialPingSizeBytes = normalizeValue(pingSizeValue, defaultPingSizeBytes, minPingSizeBytes)
        const port = parseNumber(tcpPortValue)
        if (isFinite(port) && port > 0) {
            initialPortMode = "custom"
            initialTcpPort = String(port)
        } else {
            initialPortMode = "auto"
            initialTcpPort = ""
        }
        restoreInitialValues()
    }

    function restoreInitialValues() {
        intervalText.text = initialIntervalMs
        pingSizeText.text = initialPingSizeBytes
        tcpPortText.text = initialTcpPort
        portMode = initialPortMode
    }

    function rangeError(value, invalidText, lowText, highText, minimum, maximum) {
        const text = String(value ? value : "").trim()
        const n = parseInt(text, 10)
        if (text === "" || !/^\d+$/.test(text) || !isFinite(n))
            return invalidText
        if (n < minimum)
            return lowText.arg(minimum)
        if (n > maximum)
            return highText.arg(maximum)
        return ""
    }

    function buildIntervalErrorText(value) {
        return rangeError(value, qsTr("Please enter a valid interval in milliseconds."),
                          qsTr("Interval should be at least %1ms"), qsTr("Interval should be lower than %1ms"),
                          minIntervalMs, maxIntervalMs)
    }

    function buildPingSizeErrorText(value) {
        return rangeError(value, qsTr("Please enter a valid ping size in bytes."),
                          qsTr("Ping size should be at least %1 B"), qsTr("Ping size should be lower than %1 B"),
                          minPingSizeBytes, maxPingSizeBytes)
    }

    function buildTcpPortErrorText(value) {
        const text = String(value ? value : "").trim()
        if (text === "")
            return qsTr("Please enter a port number.")
        const n = parseInt(text, 10)
        if (!/^\d+$/.test(text) || !isFinite(n) || n < minTcpPort || n > maxTcpPort)
            return qsTr("Port must be a number between %1 and %2.").arg(minTcpPort).arg(maxTcpPort)
        return ""
    }

    function buildValidationMessage(intervalError, pingSizeError, tcpPortError) {
        const texts = new Array(0)
        if (intervalError !== "")
            texts.push(intervalError)
        if (showPingSize && pingSizeError !== "")
            texts.push(pingSizeError)
        if (showTcpPort && tcpPortError !== "")
            texts.push(tcpPortError)
        return texts.join("\n")
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: 460
    modal: true
    closePolicy: Popup.CloseOnEscape
    padding: 0
    topPadding: 0
    bottomPadding: 0
    header: null
    footer: null
    onClosed: restoreInitialValues()

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.6) }

    background: Rectangle {
        radius: 8
        color: Theme.surfacePanel
        border.width: 1
        border.color: Theme.surfaceHover
    }

    // The dialog's content, its one child: the dialog takes its height.
    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 56
            Text {
                objectName: "settingsTitle"
                anchors.left: parent.left
                anchors.leftMargin: 24
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Settings")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeSubtitle
                font.weight: 600
            }
            Text {
                id: closeMark
                anchors.right: parent.right
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: 20
                height: 20
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: "\uf00d"
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: Theme.fontSizeBodyLarge
                color: Theme.textHint
                MouseArea {
                    objectName: "settingsCloseMouse"
                    anchors.fill: parent
                    anchors.margins: -8
                    cursorShape: Qt.PointingHandCursor
                    onClicked: settingsPopup.close()
                }
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.surfaceHover }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 20
            Layout.bottomMargin: 20
            spacing: 16

            RowLayout {
                Layout.fillWidth: true
                Text { text: qsTr("Interval"); color: Theme.textPrimary; font.family: Theme.fontBody; font.pixelSize: Theme.fontSizeBody }
                Item { Layout.fillWidth: true }
                BrevanoTextField {
                    id: intervalText
                    objectName: "intervalText"
                    invalid: settingsPopup.intervalErrorText !== ""
                    Layout.preferredWidth: 220
                    labelText: ""
                    errorMessage: ""
                    unity: Units.msUnit()
                    topPadding: 0
                    bottomPadding: 0
                    bgDefault: Theme.surfaceHover
                    validatorRegex: /^\d*$/
                    text: settingsPopup.initialIntervalMs
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: settingsPopup.showPingSize
                Text { text: qsTr("Ping size"); color: Theme.textPrimary; font.family: Theme.fontBody; font.pixelSize: Theme.fontSizeBody }
                Item { Layout.fillWidth: true }
                BrevanoTextField {
                    id: pingSizeText
                    objectName: "pingSizeText"
                    invalid: settingsPopup.pingSizeErrorText !== ""
                    Layout.preferredWidth: 220
                    labelText: ""
                    errorMessage: ""
                    unity: Units.byteUnit()
                    topPadding: 0
                    bottomPadding: 0
                    bgDefault: Theme.surfaceHover
                    validatorRegex: /^\d*$/
                    text: settingsPopup.initialPingSizeBytes
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: settingsPopup.showTcpPort
                Text { text: qsTr("Port"); color: Theme.textPrimary; font.family: Theme.fontBody; font.pixelSize: Theme.fontSizeBody }
                Item { Layout.fillWidth: true }
                Brevano_ComboBox {
                    id: portModeCombo
                    objectName: "portModeCombo"
                    Layout.preferredWidth: 220
                    Layout.preferredHeight: 48
                    model: settingsPopup.portModeOptions
                    textRole: "label"
                    valueRole: "id"
                    showValueInButton: false
                    selectedId: settingsPopup.portMode
                    onActivated: settingsPopup.portMode = String(valueAt(currentIndex))
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: settingsPopup.showTcpPort && settingsPopup.portMode === "custom"
                Text { text: qsTr("Custom port"); color: Theme.textPrimary; font.family: Theme.fontBody; font.pixelSize: Theme.fontSizeBody }
                Item { Layout.fillWidth: true }
                BrevanoTextField {
                    id: tcpPortText
                    objectName: "tcpPortText"
                    invalid: settingsPopup.tcpPortErrorText !== ""
                    Layout.preferredWidth: 220
                    labelText: ""
                    errorMessage: ""
                    topPadding: 0
                    bottomPadding: 0
                    bgDefault: Theme.surfaceHover
                    validatorRegex: /^\d*$/
                    placeholderText: qsTr("Port number")
                    placeholderTextColor: Theme.textHint
                }
            }
            InlineMessage {
                id: validationWarning
                objectName: "validationWarning"
                Layout.fillWidth: true
                messageType: InlineMessage.Type.Error
                spacing: 8
                text: settingsPopup.validationMessage
                visible: settingsPopup.validationMessage !== ""
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.surfaceHover }

        RowLayout {
            Layout.fillWidth: true
            Layout.preferredHeight: 72
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            spacing: 16

            Item { Layout.fillWidth: true }
            Button {
                id: leftButton
                objectName: "leftButton"
                visible: settingsPopup.buttonLeftText !== ""
                focus: settingsPopup.isLeftButtonFocused
                leftPadding: 15
                rightPadding: 15
                topPadding: 10
                bottomPadding: 10
                KeyNavigation.tab: rightButton
                Keys.onEnterPressed: clicked()
                background: Rectangle { radius: 4; color: leftButton.hovered ? Theme.surfaceHover : "transparent" }
                contentItem: Text {
                    text: settingsPopup.buttonLeftText
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: Font.DemiBold
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: settingsPopup.leftButtonClicked()
            }
            Button {
                id: rightButton
                objectName: "rightButton"
                readonly property bool active: enabled && !settingsPopup.isRightButtonLoading
                visible: settingsPopup.buttonRightText !== ""
                enabled: !settingsPopup.isRightButtonLoading && settingsPopup.validationMessage === ""
                focus: !settingsPopup.isLeftButtonFocused
                leftPadding: 15
                rightPadding: 15
                topPadding: 10
                bottomPadding: 10
                KeyNavigation.tab: leftButton
                Keys.onEnterPressed: clicked()
                background: Rectangle {
                    objectName: "rightButtonBackground"
                    radius: 4
                    color: rightButton.active ? (rightButton.hovered ? Theme.accent : Theme.brand) : Theme.surfaceHover
                }
                contentItem: RowLayout {
                    spacing: 8
                    Image {
                        objectName: "rightButtonLoadingIcon"
                        Layout.alignment: Qt.AlignVCenter
                        source: "qrc:/qt/qml/brevano/content/assets/images/loading-white-circle.svg"
                        sourceSize.width: 16
                        sourceSize.height: 16
                        Layout.preferredWidth: 16
                        Layout.preferredHeight: 16
                        visible: settingsPopup.isRightButtonLoading
                        RotationAnimation on rotation {
                            from: 0
                            to: 360
                            duration: 900
                            loops: Animation.Infinite
                            running: settingsPopup.isRightButtonLoading
                        }
                    }
                    Text {
                        objectName: "rightButtonText"
                        Layout.alignment: Qt.AlignVCenter
                        text: settingsPopup.buttonRightText
                        color: rightButton.active ? Theme.textPrimary : Theme.textMuted
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: Font.DemiBold
                    }
                    Text {
                        Layout.alignment: Qt.AlignVCenter
                        visible: settingsPopup.buttonRightIcon !== ""
                        text: settingsPopup.buttonRightIcon
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBodyLarge
                        color: rightButton.enabled ? Theme.textPrimary : Theme.textMuted
                    }
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: settingsPopup.rightButtonClicked()
            }
        }
    }
}
