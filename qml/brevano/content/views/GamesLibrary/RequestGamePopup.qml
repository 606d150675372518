import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import brevano
import Brevano.LayeringSystem

// The sheet through which a user asks for a missing game or a private server. It is made afresh
// for every opening (the library page's loader), slides in from the right and closes only through
// Cancel, the controller's answer or the guard timer; the answer's message is the main window's.
Popup {
    id: popupRequestGame
    objectName: "popupRequestGame"

    property int identifyOption: 0
    property bool isPrivateServer: false
    property bool isRequestLoading: false
    property bool nameValid: false
    property bool privateServerNameValid: false
    property bool websiteValid: false
    readonly property bool processOk: identifyOption === 0
        || (identifyOption === 1 && GameRequestController.numSelected > 0)
    readonly property bool requestEnabled: formValid && processOk
    // The fields alone, without the process choice.
    readonly property bool formValid: nameValid && websiteValid && (!isPrivateServer || privateServerNameValid)
    // What Request still waits for, said beside it once the user has begun the form.
    readonly property string missingText: formValid && !processOk
        ? qsTr("Pick a running process to continue.")
        : qsTr("Fill in all required fields to continue")
    // How long a request may run before the sheet closes by itself.
    // Longer than the controller's whole transfer (GameRequestTiming::requestTimeout, 5 s), so its
    // answer, a time-out included, closes the sheet; this only ends a wait that never ends.
    property int requestGuardMs: 7000

    function isValidRequestNow() {
        tfOfficialName.validateNow()
        tfWebsite.validateNow()
        if (isPrivateServer)
            tfPrivateServerName.validateNow()
        return formValid
    }

    function setIdentifyOption(mode) {
        identifyOption = mode
        if (mode === 1) {
            tfSearch.text = ""
            GameRequestController.filter = ""
        }
    }

    function regionalBlockInfo() {
        if (!regionBlockCheckbox.checked)
            return ""
        return tfAdditionalInfo.text.length > 0 ? tfAdditionalInfo.text : "true"
    }

    // A request the controller refuses to send is said at once, and the sheet stays open to be
    // corrected; a sent one waits for the controller's answer (ShellEvents says what it was).
    function request() {
        if (!isValidRequestNow() || isRequestLoading)
            return
        toastTimer.start()
        isRequestLoading = true
        const name = tfOfficialName.text
        const site = tfWebsite.text
        // The ticked programs go only with the choice that shows them and says they are sent.
        const sent = !isPrivateServer
                ? GameRequestController.requestOfficialGame(name, site, regionalBlockInfo(), identifyOption === 1)
                : GameRequestController.requestPrivateServer(name, tfPrivateServerName.text, site, regionalBlockInfo())
        if (sent === true)
            return
        toastTimer.stop()
        isRequestLoading = false
        Snackbar.show("game-request-error", Snackbar.warning, qsTr("Something went wrong!"),
                      qsTr("Unable to send the request. Please try again or contact support."))
    }

    width: 609
    height: ShellWindow.window.height
    x: parent ? parent.width - width : 0
    y: parent ? parent.y - ShellWindow.navbarLoader.height : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: 20
        color: Theme.surfacePanel
    }
    T.Overlay.modal: Rectangle {
        radius: 20
        color: Theme.scrimModal
    }
    enter: Transition {
        NumberAnimation {
            property: "x"
            from: popupRequestGame.parent ? popupRequestGame.parent.width : 0
            to: popupRequestGame.parent ? popupRequestGame.parent.width - popupRequestGame.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }
    exit: Transition {
        NumberAnimation {
            property: "x"
            from: popupRequestGame.parent ? popupRequestGame.parent.width - popupRequestGame.width : 0
            to: popupRequestGame.parent ? popupRequestGame.parent.width : 0
            duration: 100
            easing.type: Easing.InOutQuad
        }
    }

    onOpened: {
        identifyOption = 0
        tfSearch.text = ""
        GameRequestController.filter = ""
        GameRequestController.startMonitor()
    }
    onClosed: {
        ShellWindow.overlay = false
        GameRequestController.stopMonitor()
        tfSearch.text = ""
        GameRequestController.filter = ""
        GameRequestController.clear()
    }

    // The two type buttons differ only in their text and their reaction.
    component TypeButton: Button {
        id: typeButton
        property string label
        // A request is on its way: the choice stays as it is.
        property bool loading: false
        checkable: true
        enabled: !loading
        Layout.preferredHeight: 44
        Layout.preferredWidth: implicitContentWidth + 28
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        background: Rectangle {
            radius: 6
            border.width: 1
            color: typeButton.checked ? "#1A1F26" : Theme.surfaceCard
            border.color: typeButton.checked ? Theme.selection
                        : typeButton.loading ? "transparent"
                        : typeButton.hovered ? Theme.selection : "transparent"
        }
        contentItem: Text {
            text: typeButton.label
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            font.weight: 600
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: typeButton.checked ? Theme.textPrimary : typeButton.loading ? Theme.border : Theme.textPrimary
            opacity: typeButton.enabled ? 1 : 0.4
        }
    }

    // Its content rather than its content item, so that the parts can be named.
    ColumnLayout {
        objectName: "requestGameContent"
        anchors.fill: parent
        enabled: !popupRequestGame.isRequestLoading
        spacing: 0

        Flickable {
            objectName: "bodyFlick"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentHeight: bodyColumn.implicitHeight
            contentWidth: width
            ScrollBar.vertical: CustomScrollBar { policy: ScrollBar.AsNeeded }

            ColumnLayout {
                id: bodyColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.top: parent.top
                anchors.topMargin: 0
                spacing: 0

                Text {
                    text: qsTr("Request a new game/app")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeSubtitle
                    font.weight: 600
                    topPadding: 10
                    leftPadding: 0
                    rightPadding: 18
                    bottomPadding: 18
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.bottomMargin: 8
                    spacing: 16
                    TypeButton {
                        objectName: "officialButton"
                        label: qsTr("Official")
                        loading: popupRequestGame.isRequestLoading
                        checked: !popupRequestGame.isPrivateServer
                        padding: 14
                        onClicked: popupRequestGame.isPrivateServer = false
                    }
                    TypeButton {
                        objectName: "privateButton"
                        label: qsTr("Private server")
                        loading: popupRequestGame.isRequestLoading
                        checked: popupRequestGame.isPrivateServer
                        leftPadding: 14
                        rightPadding: 14
                        onClicked: {
                            popupRequestGame.isPrivateServer = true
                            popupRequestGame.setIdentifyOption(1)
                        }
                    }
                    Item { Layout.fillWidth: true }
                }

                Rectangle {
                    objectName: "insertInfoBox"
                    Layout.fillWidth: true
                    Layout.topMargin: 16
                    Layout.preferredHeight: insertInfoContent.implicitHeight + 48
                    color: "transparent"
                    radius: 6
                    border.width: 1
                    border.color: Theme.borderDim

                    ColumnLayout {
                        id: insertInfoContent
                        anchors.fill: parent
                        anchors.margins: 24
                        spacing: 0

                        Text {
                            text: qsTr("Insert info")
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: Font.DemiBold
                        }

                        GridLayout {
                            objectName: "fieldGrid"
                            Layout.fillWidth: true
                            Layout.topMargin: 24
                            columns: 2
                            columnSpacing: 16
                            rowSpacing: tfOfficialName.error || tfPrivateServerName.error ? 24 : 16

                            BrevanoTextField {
                                id: tfOfficialName
                                objectName: "tfOfficialName"
                                Layout.row: 0
                                Layout.column: 0
                                Layout.fillWidth: true
                                labelText: qsTr("Official name *")
                                errorMessage: qsTr("Please enter a valid official name")
                                required: true
                                enabled: !popupRequestGame.isRequestLoading
                                onValidationChanged: valid => popupRequestGame.nameValid = valid
                            }
                            BrevanoTextField {
                                id: tfPrivateServerName
                                objectName: "tfPrivateServerName"
                                Layout.row: 0
                                Layout.column: 1
                                Layout.fillWidth: true
                                visible: popupRequestGame.isPrivateServer
                                labelText: qsTr("Private server name *")
                                errorMessage: qsTr("Please enter a valid server name")
                                required: true
                                enabled: !popupRequestGame.isRequestLoading
                                onValidationChanged: valid => popupRequestGame.privateServerNameValid = valid
                            }
                            BrevanoTextField {
                                id: tfWebsite
                                objectName: "tfWebsite"
                                Layout.row: popupRequestGame.isPrivateServer ? 1 : 0
                                Layout.column: popupRequestGame.isPrivateServer ? 0 : 1
                                Layout.columnSpan: popupRequestGame.isPrivateServer ? 2 : 1
                                Layout.fillWidth: true
                                labelText: popupRequestGame.isPrivateServer ? qsTr("Private server website *")
                                                                            : qsTr("Official website *")
                                errorMessage: qsTr("Please enter the complete URL, including http:// or https://")
                                required: popupRequestGame.isPrivateServer
                                validatorRegex: /^https?:\/\/([a-zA-Z0-9\-_]{2,}\.)+[a-zA-Z]{2,}(\/[^\s]*)?$/i
                                enabled: !popupRequestGame.isRequestLoading
                                onValidationChanged: valid => popupRequestGame.websiteValid = valid
                            }
                        }

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.topMargin: !popupRequestGame.isPrivateServer
                                && (tfOfficialName.error || tfPrivateServerName.error) ? 48 : 24
                            spacing: 8

                            CheckBoxComponent {
                                id: regionBlockCheckbox
                                objectName: "regionBlockCheckbox"
                                Layout.preferredWidth: 16
                                Layout.preferredHeight: 16
                                enabled: !popupRequestGame.isRequestLoading
                                onCheckedChanged: {
                                    if (!checked)
                                        tfAdditionalInfo.text = ""
                                }
                                indicator: RequestTickIndicator {
                                    x: (regionBlockCheckbox.width - width) / 2
                                    y: (regionBlockCheckbox.height - height) / 2
                                    ticked: regionBlockCheckbox.checked
                                    boxEnabled: regionBlockCheckbox.enabled
                                    loading: popupRequestGame.isRequestLoading
                                }
                            }
                            Text {
                                font.family: Theme.fontBody
                                text: qsTr("Regional block")
                                color: Theme.textPrimary
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 600
                                wrapMode: Text.WordWrap
                                MouseArea {
                                    objectName: "regionBlockLabelArea"
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        regionBlockCheckbox.checked = !regionBlockCheckbox.checked
                                        regionBlockCheckbox.clickedImpl(regionBlockCheckbox.checked)
                                    }
                                }
                            }
                            BVHelpTooltip {
                                font.pixelSize: Theme.fontSizeBodyLarge
                                tooltip: qsTr(" Can’t access the game because of your location? That’s a regional block.<br>Check this if access is restricted by region.<br>You can add more info below (e.g. Japan only)")
                            }
                            Item { Layout.fillWidth: true }
                        }

                        BrevanoTextField {
                            id: tfAdditionalInfo
                            objectName: "tfAdditionalInfo"
                            Layout.fillWidth: true
                            Layout.topMargin: 16
                            labelText: qsTr("Enter additional info (Optional)")
                            visible: regionBlockCheckbox.checked
                            enabled: !popupRequestGame.isRequestLoading
                        }
                    }
                }

                RequestGameProcessSection {
                    id: pickProcessSection
                    objectName: "pickProcessSection"
                    Layout.fillWidth: true
                    Layout.topMargin: 24
                    Layout.bottomMargin: 24
                    popup: popupRequestGame
                }
            }
        }

        MenuSeparatorCustom { Layout.fillWidth: true }

        RowLayout {
            Layout.preferredHeight: 78
            Layout.alignment: Qt.AlignRight
            spacing: 16

            Text {
                objectName: "requestMissingText"
                Layout.alignment: Qt.AlignVCenter
                Layout.leftMargin: 24
                visible: !popupRequestGame.requestEnabled && !popupRequestGame.isRequestLoading
                         && (popupRequestGame.formValid || tfOfficialName.text !== "" || tfWebsite.text !== "")
                text: popupRequestGame.missingText
                color: Theme.usageHigh
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
            }

            Button {
                id: cancelButton
                objectName: "cancelButton"
                Layout.preferredHeight: 44
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: implicitContentWidth + 28
                enabled: !popupRequestGame.isRequestLoading
                background: Rectangle { color: "transparent"; radius: 6 }
                contentItem: Text {
                    text: qsTr("Cancel")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    opacity: cancelButton.enabled ? 1 : 0.4
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: popupRequestGame.close()
            }

            Button {
                id: requestButton
                objectName: "requestButton"
                Layout.preferredHeight: 44
                Layout.rightMargin: 24
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: 38 + (popupRequestGame.isRequestLoading ? loadingRowTexts.implicitWidth
                                                                               : requestButtonText.contentWidth)
                enabled: popupRequestGame.requestEnabled && !popupRequestGame.isRequestLoading
                onClicked: popupRequestGame.request()

                background: Rectangle {
                    radius: 6
                    color: popupRequestGame.isRequestLoading ? Theme.surfaceHover
                         : !requestButton.enabled ? Theme.surfaceCard
                         : hhRequestBtn.hovered ? Theme.accent : Theme.brand
                    opacity: requestButton.pressed ? 0.7 : 1
                    Behavior on color { ColorAnimation { duration: 120 } }
                    Behavior on opacity { NumberAnimation { duration: 100 } }
                }
                // Over the background rather than in it, so that its parts can be named; pressed, it
                // fades with the background.
                Item {
                    anchors.fill: parent
                    opacity: requestButton.pressed ? 0.7 : 1
                    Behavior on opacity { NumberAnimation { duration: 100 } }

                    RowLayout {
                        id: loadingRowTexts
                        objectName: "loadingRowTexts"
                        anchors.centerIn: parent
                        spacing: 8
                        visible: popupRequestGame.isRequestLoading
                        Image {
                            Layout.preferredWidth: 16
                            Layout.preferredHeight: 16
                            Layout.alignment: Qt.AlignVCenter
                            source: "../../assets/images/loading-white-circle.svg"
                            sourceSize.width: 16
                            sourceSize.height: 16
                            smooth: true
                            transformOrigin: Item.Center
                            RotationAnimation on rotation {
                                from: 0
                                to: 360
                                duration: 900
                                loops: Animation.Infinite
                                running: popupRequestGame.isRequestLoading
                            }
                        }
                        Text {
                            text: qsTr("Processing request")
                            color: Theme.textMuted
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBodyLarge
                            font.weight: 600
                        }
                    }
                    Text {
                        id: requestButtonText
                        objectName: "requestButtonText"
                        anchors.centerIn: parent
                        visible: !popupRequestGame.isRequestLoading
                        text: qsTr("Request")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 600
                        opacity: requestButton.enabled ? 1 : 0.4
                    }
                }
                contentItem: Item {}

                HoverHandler {
                    id: hhRequestBtn
                    cursorShape: Qt.PointingHandCursor
                }
                BrevanoToolTip {
                    objectName: "requestHint"
                    title: popupRequestGame.missingText
                    visible: hhRequestBtn.hovered && !requestButton.enabled && !popupRequestGame.isRequestLoading
                }
            }
        }
    }

    Timer {
        id: toastTimer
        objectName: "toastTimer"
        interval: popupRequestGame.requestGuardMs
        repeat: false
        onTriggered: popupRequestGame.close()
    }

    Connections {
        target: GameRequestController
        function onRequestCompleted(status, errorString) {
            popupRequestGame.isRequestLoading = false
            toastTimer.stop()
            popupRequestGame.close()
        }
    }

    // The process section's search field, named for the opening and closing steps.
    property alias tfSearch: pickProcessSection.searchField
    property alias processListView: pickProcessSection.listView
}
