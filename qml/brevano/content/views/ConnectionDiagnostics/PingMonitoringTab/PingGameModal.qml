import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The dialog that follows one "Ping for games" run: the progress of the pings, then the end with
// the way to the results, or, when the run could not start, the failure with the way back to the
// region choice and "Retry ping test", which asks the opener (`retryRequested`) to start the run
// again with the same regions; the dialog then follows that run. Only its own buttons close it.
// The progress and the end come from the controller's signals; whether the run started comes
// from the opener (`hasError`).
//
Dialog {
    id: pingModal
    objectName: "pingGameModal"

    property string gameIcon: ""
    property string gameName: ""
    property bool hasError: false
    // The share of the pings done, 0 to 1.
    property real progress: 0
    property bool isPingFinished: false
    // How long the fill takes to follow a change; tests shorten it.
    property int progressAnimationDuration: 200

    // Said only once the controller reported the end: until then the last answers may still
    // come, and "View results" is shut.
    readonly property bool completed: !hasError && progress === 1 && isPingFinished
    // The share the bar shows: every ping sent is not yet the end (the last answers may still
    // come), so the bar stays short of full while the text still says it is searching.
    readonly property real shownProgress: hasError ? 0 : isPingFinished ? progress : Math.min(progress, 0.95)

    signal retryRequested()
    // The results page is opened: the opener unloads the dialog at once.
    signal leaveRequested()

    width: 580
    height: 354
    padding: 0
    anchors.centerIn: parent
    closePolicy: Popup.NoAutoClose

    background: Rectangle {
        radius: 6
        color: Theme.surfaceCard
    }

    header: RowLayout {
        Item { Layout.preferredWidth: 70 }
        Rectangle {
            id: progressBar
            objectName: "pingProgressBar"
            color: Theme.surfaceHover
            radius: height / 2
            Layout.fillWidth: true
            Layout.preferredHeight: 12
            Layout.topMargin: 24
            Layout.bottomMargin: 24
            Layout.alignment: Qt.AlignCenter

            Rectangle {
                id: progressFill
                objectName: "pingProgressFill"
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                radius: height / 2
                width: progressBar.width * pingModal.shownProgress
                color: pingModal.hasError ? Theme.textMuted : Theme.brand
                Behavior on width {
                    NumberAnimation { duration: pingModal.progressAnimationDuration }
                }

                Rectangle {
                    height: parent.height * 0.75
                    width: height
                    radius: height / 2
                    color: Theme.textPrimary
                    anchors.right: parent.right
                    anchors.rightMargin: 1.5
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
        Item { Layout.preferredWidth: 70 }
    }

    ColumnLayout {
        id: columnContent
        anchors.fill: parent
        spacing: 0

        MenuSeparatorCustom { Layout.fillWidth: true }
        Text {
            id: emojiPing
            objectName: "emojiPing"
            text: IconGlyphs.glyph(pingModal.hasError ? "\ue36a" : "\uf58c")
            visible: pingModal.completed || pingModal.hasError
            font.family: IconFonts.fontAwesome
            // The solid face: the family's default weight is its outline face, which lacks most glyphs.
            font.weight: Font.Black
            font.pixelSize: 34
            color: Theme.textSecondary
            Layout.topMargin: 32
            Layout.alignment: Qt.AlignHCenter
        }
        AppIcon {
            id: gameImage
            objectName: "pingModalGameImage"
            iconSource: pingModal.gameIcon
            visible: !emojiPing.visible && !pingModal.hasError
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            Layout.topMargin: 32
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            id: labelSubText
            objectName: "labelSubText"
            text: pingModal.hasError ? qsTr("Region ping test failed")
                                     : pingModal.completed ? qsTr("Region ping test completed")
                                                           : qsTr("Searching ping for selected game regions")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 600
            Layout.topMargin: 24
            Layout.bottomMargin: 8
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "labelSecondLine"
            text: pingModal.hasError ? qsTr("It could be a network issue or a temporary error.")
                                     : pingModal.completed ? qsTr("View region ping results.")
                                                           : qsTr("This will only take a few seconds...")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: 400
            Layout.bottomMargin: 40
            Layout.alignment: Qt.AlignHCenter
        }
        MenuSeparatorCustom { Layout.fillWidth: true }
        RowLayout {
            id: actionButtonsRow
            spacing: 16

            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                objectName: "cancelButton"
                leftPadding: 14
                rightPadding: 14
                Layout.preferredWidth: implicitContentWidth + 28
                Layout.preferredHeight: 44
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                Layout.alignment: Qt.AlignVCenter
                background: Rectangle {
                    radius: 6
                    color: cancelButton.hovered ? Theme.surfaceCard : "transparent"
                }
                contentItem: Text {
                    text: pingModal.hasError ? qsTr("Close") : qsTr("Cancel")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: {
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_DISMISS_CLICKED)
                    pingModal.close()
                    GamesPingController.stop()
                }
            }
            Button {
                id: viewResultsButton
                objectName: "viewResultsButton"
                visible: !pingModal.hasError
                enabled: pingModal.progress === 1 && pingModal.isPingFinished
                Layout.preferredWidth: viewResultsButtonText.width + 28
                Layout.preferredHeight: 44
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                Layout.rightMargin: 24
                Layout.alignment: Qt.AlignVCenter
                background: Rectangle {
                    objectName: "viewResultsBackground"
                    radius: 4
                    color: viewResultsButton.enabled ? Theme.brand : Theme.surfaceHover
                }
                // Above the background, which the control keeps below its other children.
                Text {
                    id: viewResultsButtonText
                    objectName: "viewResultsButtonText"
                    anchors.centerIn: parent
                    text: qsTr("View results")
                    color: Theme.textPrimary
                    opacity: viewResultsButton.enabled ? 1 : 0.4
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                }
                HoverHandler {
                    objectName: "viewResultsHoverHandler"
                    cursorShape: viewResultsButton.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
                onClicked: {
                    TrackManager.track(TrackReasons.NETWORK_ANALYZER_PING_FOR_GAMES_RESULTS_VIEWED)
                    ShellWindow.pagesLoader.navigate("../content/views/ConnectionDiagnostics/Diagnostics.qml", "Diagnostics", {})
                    pingModal.leaveRequested()
                    ShellWindow.overlay = false
                    pingModal.close()
                }
            }
            Button {
                id: retryButton
                objectName: "retryButton"
                visible: pingModal.hasError
                Layout.preferredWidth: retryButtonText.width + 28
                Layout.preferredHeight: 44
                Layout.topMargin: 16
                Layout.bottomMargin: 16
                Layout.rightMargin: 24
                Layout.alignment: Qt.AlignVCenter
                background: Rectangle {
                    radius: 4
                    color: Theme.brand
                }
                // Above the background, which the control keeps below its other children.
                Text {
                    id: retryButtonText
                    anchors.centerIn: parent
                    text: qsTr("Retry ping test")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBodyLarge
                    font.weight: 600
                }
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                onClicked: {
                    pingModal.progress = 0
                    pingModal.isPingFinished = false
                    pingModal.retryRequested()
                }
            }
        }
    }

    Connections {
        target: GamesPingController
        function onProgressChanged(value) {
            if (!pingModal.hasError)
                pingModal.progress = value / 100
        }
        function onFinished(result) {
            pingModal.isPingFinished = true
        }
    }
}
