import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The bandwidth drawer's footer: Cancel (stops the speed test this drawer started, closes the
// drawer) and the primary button, which starts the test, moves to the interface list, or ends the
// drawer: on the traffic shaper's page it applies the measured or typed figures to the shaper
// (a refusal is shown here and the drawer stays), in the scanner it only hands the results over;
// then it reports `goToPrioritizerClicked` and closes the drawer.
//
// The drawer's ids ("popup", "bandwidthData", "pageLoader") come from the drawer's context.
// qmllint disable unqualified deferred-property-id
Item {
    id: footerBar
    objectName: "footerBar"

    property alias startButtonText: startTestBtnText.text
    property alias startButtonVisible: startTestBtn.visible

    // What the scanner runs for others (a scan, a ping) is theirs to stop.
    function cancel() {
        if (popup.ownsSpeedtest && ScannerController.currentTest === ScannerController.Speedtest)
            ScannerController.stop()
        if (popup.isScanerMode)
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_WIZARD_CANCEL_CLICKED)
        popup.close()
    }

    function start() {
        if ((popup.currentIndex === 0 && popup.numberOfTabs !== 3)
            || (popup.currentIndex === 1 && popup.numberOfTabs === 3)) {
            TrackManager.track(TrackReasons.SPEED_TEST_CONNECTION_TEST_USED)
            if (popup.isScanerMode)
                TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_START_USED)
            popup.currentIndex += 1
            ScannerController.selectedInterfaceMac = ""
            popup.startMeasurement()
        } else if (popup.numberOfTabs === 3 && popup.currentIndex === 0) {
            popup.currentIndex += 1
        } else if (popup.isTestFinished) {
            apply()
        }
    }

    // A scan's figures belong to the scan: they may come from another interface than the one
    // the shaper limits, so only the traffic shaper's own drawer sets its limits.
    function apply() {
        if (popup.isScanerMode) {
            TrackManager.track(TrackReasons.NETWORK_ANALYZER_SCANNER_RESULTS_VIEWED)
        } else if (!applyToShaper()) {
            popup.applyFailed = true
            return
        }
        popup.applyFailed = false
        popup.goToPrioritizerClicked()
        popup.close()
    }

    function applyToShaper() {
        const row = bandwidthData.get(0)
        const page = pageLoader.item
        let download = row.downloadSpeedCurrent
        let upload = row.uploadSpeedCurrent
        const manual = !!page && (page.manualDownload !== "" || page.manualUpload !== "")
        if (!manual)
            return TrafficShaperController.setLimitsFromSpeedtest(popup.measuredDownload, popup.measuredUpload)
        if (page.manualDownload !== "")
            download = popup.manualMbps(page.manualDownload)
        if (page.manualUpload !== "")
            upload = popup.manualMbps(page.manualUpload)
        if (!(download > 0) || !(upload > 0))
            return false
        if (!TrafficShaperController.setLimitsFromBandwidth(download * 1000, upload * 1000))
            return false
        TrackManager.track(TrackReasons.TRAFFIC_SHAPER_DRAWER_MANUAL_BANDWIDTH_CONFIG)
        return true
    }

    width: parent ? parent.width : 0
    height: 78
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined

    RowLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 16

        Text {
            objectName: "applyFailedText"
            Layout.fillWidth: true
            visible: popup.applyFailed
            text: qsTr("These limits could not be applied. Check the figures and try again.")
            color: Theme.brand
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
        Item { Layout.fillWidth: true; visible: !popup.applyFailed }

        Button {
            id: cancelButton
            objectName: "cancelButton"
            implicitWidth: cancelButtonText.implicitWidth + 28
            implicitHeight: 44
            background: Rectangle {
                objectName: "cancelButtonBackground"
                radius: 8
                color: cancelButton.enabled && hhCancelBtn.hovered ? Theme.surfaceHover : "transparent"
                Behavior on opacity { NumberAnimation { duration: 100 } }
            }
            contentItem: Text {
                id: cancelButtonText
                objectName: "cancelButtonText"
                text: qsTr("Cancel")
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            HoverHandler {
                id: hhCancelBtn
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: footerBar.cancel()
        }

        Button {
            id: startTestBtn
            objectName: "startTestBtn"

            // After a failed test both figures must be typed; whatever is typed must be a
            // bandwidth, or the apply step would hand the shaper no number.
            readonly property bool isStartBtnEnabled: popup.currentIndex === 0
                || (popup.isTestFinished && !popup.testFailed && popup.manualEntryValid(pageLoader.item))
                || (popup.testFailed && !!pageLoader.item && pageLoader.item.manualDownload !== ""
                    && pageLoader.item.manualUpload !== "" && popup.manualEntryValid(pageLoader.item))

            enabled: isStartBtnEnabled
            implicitWidth: startTestBtnText.implicitWidth + 38
            Layout.preferredHeight: 44
            Behavior on opacity { NumberAnimation { duration: 100 } }
            background: Rectangle {
                objectName: "startTestBtnBackground"
                radius: 6
                height: 44
                color: !startTestBtn.enabled ? Theme.surfaceHover : hhStartTestBtn.hovered ? Theme.accent : Theme.brand
                opacity: startTestBtn.pressed ? 0.7 : 1
            }
            contentItem: Text {
                id: startTestBtnText
                objectName: "startTestBtnText"
                text: popup.currentIndex === 0 ? qsTr("Ok, start test")
                    : popup.isScanerMode ? qsTr("View results") : qsTr("Apply")
                color: Theme.textPrimary
                opacity: startTestBtn.enabled ? 1 : 0.4
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBodyLarge
                font.weight: Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            HoverHandler {
                id: hhStartTestBtn
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: footerBar.start()
        }
    }
}
