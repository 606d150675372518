import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import brevano

// The scan while it runs: the step under way and the speeds measured so far, then its outcome.
// Only its own buttons close it. It starts the scan when it opens, with the steps the page sets;
// in this client the scan's one step is the speed test with its bufferbloat measurement. Cancel
// stops the scan; "View results" hands over to the results.
Dialog {
    id: root
    objectName: "scannerRunningModalDialog"

    // "running", "done" (the speed test gave a result) or "failed".
    property string phase: "running"
    property string errorText: ""
    readonly property int speedtestState: ScannerController.speedtestState

    // Whether the scan includes the speed test, its one step in this client; set before it opens.
    property bool speedTest: false

    signal viewResultsClicked()
    // Cancel or Close: the page goes back to its first view.
    signal dismissed()

    component ModalButton: Button {
        id: modalButton
        property bool primary: false
        hoverEnabled: true
        implicitHeight: 44
        implicitWidth: implicitContentWidth + 40
        contentItem: Text {
            text: modalButton.text
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.weight: 700
            font.pixelSize: Theme.fontSizeBodyLarge
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 4
            color: modalButton.primary ? (modalButton.hovered ? Theme.accent : Theme.brand) : "transparent"
            border.width: modalButton.primary ? 0 : 1
            border.color: Theme.border
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    function startScan() {
        phase = "running"
        errorText = ""
        if (!speedTest) {
            phase = "failed"
            errorText = qsTr("This scan has no steps to run.")
            return
        }
        if (!ScannerController.startSpeedtest(true, true, true)) {
            phase = "failed"
            errorText = qsTr("Another test is still running. Please try again once it has ended.")
        }
    }

    function stepText() {
        switch (speedtestState) {
        case 1:
        case 2:
        case 3:
            return qsTr("Finding the best test server…")
        case 4:
            return qsTr("Measuring latency without load…")
        case 5:
        case 6:
            return qsTr("Measuring download speed…")
        case 7:
        case 8:
            return qsTr("Measuring upload speed…")
        default:
            return qsTr("Preparing the scan…")
        }
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    width: 580
    height: 350
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 8
        border.width: 1
        border.color: Theme.surfaceHover
    }

    contentItem: ColumnLayout {
        spacing: 0

        Text {
            objectName: "runningModalTitle"
            text: root.phase === "running" ? qsTr("Scanning your connection")
                                           : (root.phase === "done" ? qsTr("Scan completed") : qsTr("Scan failed"))
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.weight: 700
            font.pixelSize: Theme.fontSizeTitle
            Layout.topMargin: 32
            Layout.leftMargin: 32
        }
        Text {
            objectName: "runningModalStep"
            text: root.phase === "running" ? root.stepText()
                                           : (root.phase === "done" ? qsTr("Your results are ready.") : root.errorText)
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            Layout.fillWidth: true
            Layout.topMargin: 8
            Layout.leftMargin: 32
            Layout.rightMargin: 32
        }

        RowLayout {
            spacing: 24
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32

            BVSpinner {
                objectName: "runningModalSpinner"
                visible: root.phase === "running"
                running: visible
                Layout.preferredWidth: 56
                Layout.preferredHeight: 56
            }
            Text {
                objectName: "runningModalOutcomeIcon"
                visible: root.phase !== "running"
                text: IconGlyphs.glyph(root.phase === "done" ? "\uf00c" : "\uf06a")
                color: root.phase === "done" ? Theme.success : Theme.error
                font.family: IconFonts.fontAwesome
                font.weight: Font.Black
                font.pixelSize: 40
                Layout.preferredWidth: 56
                horizontalAlignment: Text.AlignHCenter
            }
            Repeater {
                model: [
                    { label: qsTr("Download"), value: ScannerController.speedtestDownloadSpeed },
                    { label: qsTr("Upload"), value: ScannerController.speedtestUploadSpeed }
                ]
                ColumnLayout {
                    required property var modelData
                    spacing: 4
                    Layout.fillWidth: true
                    Text {
                        text: parent.modelData.label
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBody
                    }
                    Text {
                        objectName: "runningModalSpeed"
                        text: parent.modelData.value > 0 ? Units.mbps(Number(parent.modelData.value).toFixed(2))
                                                         : Units.mbps("-")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 700
                        font.pixelSize: Theme.fontSizeHeadline
                    }
                }
            }
        }

        RowLayout {
            spacing: 16
            Layout.alignment: Qt.AlignRight
            Layout.rightMargin: 32
            Layout.bottomMargin: 32


            ModalButton {
                objectName: "runningModalCancel"
                text: root.phase === "running" ? qsTr("Cancel") : qsTr("Close")
                visible: root.phase !== "done"
                onClicked: {
                    if (root.phase === "running")
                        ScannerController.stop()
                    root.dismissed()
                    root.close()
                }
            }
            ModalButton {
                objectName: "runningModalViewResults"
                primary: true
                text: qsTr("View results")
                visible: root.phase === "done"
                onClicked: {
                    root.viewResultsClicked()
                    root.close()
                }
            }
        }
    }

    Connections {
        target: ScannerController
        function onErrorOccurred(test, error) {
            if (test === ScannerController.Speedtest && root.phase === "running") {
                root.phase = "failed"
                root.errorText = error
            }
        }
        function onFinished(test, report) {
            if (test !== ScannerController.Speedtest || root.phase !== "running")
                return
            const result = report ? report.result : undefined
            if (result && Object.keys(result).length > 0) {
                root.phase = "done"
            } else {
                root.phase = "failed"
                root.errorText = qsTr("The speed test ended without a result.")
            }
        }
    }

    onOpened: startScan()
}
