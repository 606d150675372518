pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem

// The card at the top of the game page that shows how the open game's traffic reaches its server:
// a header with the refresh button and, while multi-internet carries the game, its status and the
// choice of interface; the estimated ping of the best route; and the route diagram (a fixed
// sample while the guided tour runs). Everything shown is a binding on GamePageController,
// MultiInternetController and the main window.
Rectangle {
    id: diagramPageRect
    objectName: "diagramPage"

    property int appId
    property string gameIcon
    property string gameName
    readonly property bool hasOneMiInterfaceActive: MultiInternetController.numActiveInterfaces === 1

    // The interface list, and a count that moves with every change of it, so that the values read
    // through the list's functions are read again.
    readonly property var interfacesModel: MultiInternetController.gamePageNetworkInterfacesModel
    property int interfacesRevision: 0
    readonly property int interfaceRows: {
        interfacesRevision
        return interfacesModel ? interfacesModel.rowCount() : 0
    }
    // The name of the first listed interface, or empty.
    readonly property string firstInterfaceName: {
        interfacesRevision
        if (!interfacesModel || interfaceRows < 2)
            return ""
        const name = interfacesModel.data(interfacesModel.index(1, 0), 257)
        return name === undefined || name === null ? "" : String(name)
    }
    readonly property bool multiInternetRowShown: MultiInternetController.enableMultiInternet
                                                  && !GamePageController.automaticFs && interfaceRows > 1

    // A refresh the user asked for whose measurement is still running.
    property bool refreshPending: false

    readonly property var tutorialRoutes: [
        { bsName: "Dallas95", bsPing: "136 ms", bsRegion: "NA", bsRoute: "IPv4 route", bs2Name: "Oregon02",
          bs2Ping: "36 ms", bs2Region: "NA", bs2Route: "IPv4 route", fsPing: "88 ms" },
        { bsName: "Ashburn98", bsPing: "118 ms", bsRegion: "NA", bsRoute: "IPv4 route", fsPing: "143 ms" }
    ]

    // The outcome of the last measurement the page saw end (null before any): what a refresh
    // answered without a new measurement reports, since the diagram shows that one.
    property var lastMeasured: null

    // Asks the controller to measure the displayed routes again and says what became of it. The
    // outcome waits for the measurement itself. A request a moment after the last one is not
    // measured again: it waits for the running measurement, or repeats the outcome of the one that
    // just ended; nothing to measure is answered at once.
    function refreshDiagram() {
        ShellToasts.isToastAutoHideVisible = false
        const answer = GamePageController.refreshRoutesPing()
        if (answer === "throttled" && (refreshPending || lastMeasured === null)) {
            waitForMeasurement()
            return
        }
        refreshPending = answer === "started"
        if (refreshPending) {
            waitForMeasurement()
        } else {
            refreshPendingTimer.stop()
            if (answer === "throttled")
                showOutcome(lastMeasured)
            else
                showOutcome(answer === "nothingToMeasure" && GamePageController.automaticFs)
        }
    }
    function waitForMeasurement() {
        refreshPending = true
        refreshPendingTimer.restart()
        Snackbar.show("diagram-updating", Snackbar.info, qsTr("Measuring the routes again..."), "")
    }
    function showOutcome(measured) {
        if (measured)
            showUpdated()
        else
            showUpdateFailed()
    }
    function showUpdated() {
        Snackbar.show("diagram-updated", Snackbar.success, qsTr("Diagram updated successfully."), "")
    }
    function showUpdateFailed() {
        Snackbar.show("diagram-update-failed", Snackbar.warning, qsTr("Diagram updated failed. Try again"), "")
    }

    // A measurement that never reports must not leave the page waiting: a later one it did not
    // ask for (the periodic one) would otherwise be announced.
    Timer {
        id: refreshPendingTimer
        objectName: "refreshPendingTimer"
        interval: 60000
        onTriggered: diagramPageRect.refreshPending = false
    }

    color: Theme.surfacePanel
    radius: 4
    implicitHeight: rowLayoutDiagramHeader.height + diagramRect.height

    Connections {
        target: GamePageController
        function onRoutesPingFinished(measured) {
            diagramPageRect.lastMeasured = measured
            if (!diagramPageRect.refreshPending)
                return
            diagramPageRect.refreshPending = false
            refreshPendingTimer.stop()
            diagramPageRect.showOutcome(measured)
        }
    }

    Connections {
        target: diagramPageRect.interfacesModel
        ignoreUnknownSignals: true
        function onModelReset() { diagramPageRect.interfacesRevision += 1 }
        function onRowsInserted() { diagramPageRect.interfacesRevision += 1 }
        function onRowsRemoved() { diagramPageRect.interfacesRevision += 1 }
        function onDataChanged() { diagramPageRect.interfacesRevision += 1 }
    }

    RowLayout {
        id: rowLayoutDiagramHeader
        objectName: "rowLayoutDiagramHeader"
        spacing: 0
        implicitHeight: diagramRefreshColumn.height
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 24

        ColumnLayout {
            id: diagramRefreshColumn
            objectName: "diagramRefreshColumn"
            spacing: 16
            Layout.preferredWidth: rowLayoutDiagramHeader.width * 0.1
            Layout.alignment: Qt.AlignTop

            RowLayout {
                spacing: 16
                Layout.preferredHeight: 44

                Text {
                    objectName: "diagramTitle"
                    text: qsTr("Game route diagram")
                    color: Theme.textBright
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeSubtitle
                    // Bold as the page's other headings: a medium weight beside it fell back to
                    // the regular face in Chinese, Arabic and Vietnamese.
                    font.bold: true
                }

                // A short vertical divider.
                Rectangle {
                    implicitHeight: 1
                    color: Theme.surfaceCard
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: 20
                    Layout.alignment: Qt.AlignVCenter
                }

                Button {
                    id: updateDiagramButton
                    objectName: "updateDiagramButton"
                    Layout.preferredWidth: 52
                    Layout.fillHeight: true
                    onClicked: diagramPageRect.refreshDiagram()

                    background: Rectangle {
                        radius: 4
                        border.width: 1
                        border.color: Theme.border
                        color: updateDiagramButton.enabled && updateDiagramButton.hovered ? Theme.surfaceCard : "transparent"
                        Behavior on color { ColorAnimation { duration: 100 } }

                        Text {
                            objectName: "updateDiagramButtonIcon"
                            text: IconGlyphs.glyph("\ue630")
                            font.family: IconFonts.fontAwesome
                            font.weight: Font.Black
                            font.pixelSize: Theme.fontSizeBody
                            anchors.centerIn: parent
                            color: updateDiagramButton.enabled ? Theme.textPrimary : Theme.border
                        }
                    }

                    HoverHandler {
                        id: updateDiagramHoverHandler
                        cursorShape: Qt.PointingHandCursor
                    }
                    BrevanoToolTip {
                        objectName: "updateDiagramToolTip"
                        title: qsTr("Refresh diagram")
                        visible: updateDiagramButton.enabled && updateDiagramHoverHandler.hovered
                    }
                }
            }

            RowLayout {
                objectName: "multiInternetRow"
                spacing: 16
                visible: diagramPageRect.multiInternetRowShown
                Layout.preferredHeight: 44

                Image {
                    id: multiInternetStatusIcon
                    objectName: "multiInternetStatusIcon"
                    property string multiInternetStatus: diagramPageRect.hasOneMiInterfaceActive ? "inactive" : "active"
                    width: 32
                    height: 32
                    sourceSize.width: 32
                    sourceSize.height: 32
                    Layout.alignment: Qt.AlignVCenter
                    source: "qrc:/qt/qml/brevano/content/assets/images/icons/solid-globe-circle-" + multiInternetStatus + ".svg"

                    HoverHandler {
                        id: mouseAreaIconLabelDelegateMultiInternet
                        cursorShape: Qt.PointingHandCursor
                    }
                    BrevanoToolTip {
                        objectName: "multiInternetToolTip"
                        visible: mouseAreaIconLabelDelegateMultiInternet.hovered
                        title: diagramPageRect.hasOneMiInterfaceActive ? qsTr("Multi internet inactive")
                                                                       : qsTr("Multi internet enabled")
                        description: diagramPageRect.hasOneMiInterfaceActive
                                     ? qsTr("Needs attention. Only one interface with active service; Multi Internet is currently inactive. You need 2+ interfaces.")
                                     : qsTr("We are using more than one connection simultaneously to optimize your applications, preventing interruptions in your sessions.")
                    }
                }

                Text {
                    id: textMeasurer
                    objectName: "textMeasurer"
                    visible: false
                    text: comboBoxNetworkInterface.currentText
                    textFormat: Text.PlainText
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                }

                // The interface whose routes the diagram shows: "All" or one interface active for
                // multi-internet. It follows the controller's row, so a row the controller falls
                // back from is not left shown as chosen.
                ComboBox {
                    id: comboBoxNetworkInterface
                    objectName: "comboBoxNetworkInterface"
                    model: diagramPageRect.interfacesModel
                    textRole: "connectionName"
                    currentIndex: GamePageController.networkInterfaceListIndex
                    enabled: count > 2 && MultiInternetController.enableMultiInternet
                    Layout.preferredHeight: 44
                    Layout.preferredWidth: Math.max(154, Math.min(284, textMeasurer.width + (indicator ? indicator.width : 0) + 50))
                    Behavior on Layout.preferredWidth { NumberAnimation { duration: 100 } }
                    onActivated: index => GamePageController.networkInterfaceListIndex = index

                    background: Rectangle {
                        implicitWidth: comboBoxNetworkInterface.width
                        implicitHeight: comboBoxNetworkInterface.height
                        radius: 4
                        color: comboBoxNetworkInterface.enabled ? Theme.surfaceCard : Theme.surfaceHover
                    }

                    contentItem: Item {
                        anchors.fill: parent

                        Text {
                            objectName: "currentSelectionText"
                            anchors.left: parent.left
                            anchors.leftMargin: 14
                            anchors.right: parent.right
                            anchors.rightMargin: 52
                            anchors.verticalCenter: parent.verticalCenter
                            color: Theme.textPrimary
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            opacity: comboBoxNetworkInterface.enabled ? 1 : 0.4
                            text: comboBoxNetworkInterface.enabled ? comboBoxNetworkInterface.currentText
                                                                   : diagramPageRect.firstInterfaceName
                        }
                    }

                    indicator: Text {
                        objectName: "indicatorIcon"
                        text: IconGlyphs.glyph("\uf078")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeBody
                        color: comboBoxNetworkInterface.enabled ? Theme.textPrimary : Qt.rgba(235 / 255, 236 / 255, 237 / 255, 0.4)
                        anchors.right: parent.right
                        anchors.rightMargin: 15
                        anchors.verticalCenter: parent.verticalCenter
                    }

                    delegate: ItemDelegate {
                        id: interfaceDelegate
                        objectName: "interfaceDelegate"
                        required property int index
                        required property string connectionName
                        readonly property bool isCurrent: index === comboBoxNetworkInterface.currentIndex
                        width: comboBoxNetworkInterface.width
                        height: 48 * ShellWindow.resizeAspectRatioDiagram
                        text: ""

                        background: Rectangle {
                            width: interfaceDelegate.width
                            height: interfaceDelegate.height
                            radius: 4
                            color: interfaceDelegate.isCurrent ? Theme.surfaceHover : Theme.surfaceCard

                            RowLayout {
                                anchors.fill: parent

                                Text {
                                    objectName: "interfaceName"
                                    text: interfaceDelegate.connectionName
                                    textFormat: Text.PlainText
                                    color: Theme.textPrimary
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeBody
                                    elide: Text.ElideRight
                                    verticalAlignment: Text.AlignVCenter
                                    horizontalAlignment: Text.AlignLeft
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 16
                                    Layout.alignment: Qt.AlignVCenter
                                }
                                Text {
                                    objectName: "interfaceCheck"
                                    text: IconGlyphs.glyph("\uf00c")
                                    font.family: IconFonts.fontAwesome
                                    font.weight: Font.Black
                                    font.pixelSize: Theme.fontSizeCaption
                                    color: Theme.textPrimary
                                    visible: interfaceDelegate.isCurrent
                                    Layout.rightMargin: 16
                                }
                            }
                        }

                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                    }

                    popup: Popup {
                        objectName: "interfacePopup"
                        padding: 0
                        width: comboBoxNetworkInterface.width
                        height: 48 * comboBoxNetworkInterface.delegateModel.count * ShellWindow.resizeAspectRatioDiagram
                        y: comboBoxNetworkInterface.height + 8

                        background: Rectangle {
                            radius: 4
                            color: Theme.surfaceCard
                        }

                        contentItem: ListView {
                            model: comboBoxNetworkInterface.delegateModel
                            currentIndex: comboBoxNetworkInterface.highlightedIndex
                            clip: true
                            interactive: false
                        }

                        enter: Transition {
                            ParallelAnimation {
                                NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120; easing.type: Easing.OutCubic }
                                NumberAnimation { property: "scale"; from: 0.95; to: 1; duration: 120; easing.type: Easing.OutCubic }
                                NumberAnimation {
                                    property: "y"
                                    from: comboBoxNetworkInterface.height - 6
                                    to: comboBoxNetworkInterface.height - 1
                                    duration: 120
                                    easing.type: Easing.OutCubic
                                }
                            }
                        }
                        exit: Transition {
                            ParallelAnimation {
                                NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 80; easing.type: Easing.InCubic }
                                NumberAnimation { property: "scale"; from: 1; to: 0.98; duration: 80; easing.type: Easing.InCubic }
                            }
                        }
                    }

                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                }
            }
        }
    }

    // The estimated ping of the best route while the server is chosen by hand and known; of the
    // chosen region while it is chosen automatically, "-" until measured (the card went away,
    // and with it the one figure of an automatic choice).
    Rectangle {
        objectName: "estimatedPingBox"
        width: 222
        height: 62
        radius: 4
        color: Theme.surfaceCard
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.top: parent.top
        anchors.topMargin: 16
        visible: GamePageController.automaticFs || GamePageController.lastEstimatedPing !== 0

        ColumnLayout {
            id: estimatedColumn
            width: parent.width
            height: parent.height

            Rectangle {
                id: upperHalf
                radius: 3
                color: Theme.surfacePanel
                Layout.topMargin: 1
                Layout.preferredWidth: estimatedColumn.width * 0.99
                Layout.preferredHeight: estimatedColumn.height * 0.5
                Layout.alignment: Qt.AlignCenter

                Label {
                    id: estimatedPingLabel
                    objectName: "estimatedPingLabel"
                    anchors.centerIn: parent
                    width: upperHalf.width - 48
                    color: Theme.textSoft
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 400
                    horizontalAlignment: Qt.AlignCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: MultiInternetController.enableMultiInternet && diagramPageRect.interfaceRows > 1
                          ? qsTr("Estimated ping (%1)").arg(comboBoxNetworkInterface.enabled
                                                              ? comboBoxNetworkInterface.currentText
                                                              : diagramPageRect.firstInterfaceName)
                          : qsTr("Estimated ping")

                    HoverHandler {
                        id: estimatedPingLabelHoverHandler
                    }
                    BrevanoToolTip {
                        objectName: "estimatedPingToolTip"
                        title: estimatedPingLabel.text
                        visible: estimatedPingLabelHoverHandler.hovered && estimatedPingLabel.truncated
                    }
                }
            }

            Rectangle {
                id: lowerHalf
                color: "transparent"
                Layout.topMargin: 5
                Layout.preferredHeight: estimatedColumn.height * 0.5
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignCenter

                Label {
                    objectName: "estimatedPingValue"
                    anchors.horizontalCenter: lowerHalf.horizontalCenter
                    color: Theme.success
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    font.weight: 400
                    wrapMode: Text.WordWrap
                    text: GamePageController.lastEstimatedPing !== 0
                          ? Units.ms(GamePageController.lastEstimatedPing) : "-"
                }
            }
        }
    }

    // The rows come with their route kinds translated: a change of language has them built again.
    readonly property string shownLanguage: Qt.uiLanguage
    onShownLanguageChanged: GamePageController.translateRoutes()

    Diagram {
        id: diagramRect
        objectName: "diagramRect"
        gameIcon: diagramPageRect.gameIcon
        model: ShellTutorial.isTutorialRunning ? diagramPageRect.tutorialRoutes : GamePageController.routes /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
        width: diagramPageRect.width * 0.6
        height: 150 + 70 * (model ? model.length : 0)
        anchors.left: parent.left
        anchors.leftMargin: 150 * ShellWindow.resizeAspectRatioDiagram
        // What the card leaves right of the diagram, less the connector, the gap and the game's
        // tile after the destination, and the card's margin.
        destinationMaxWidth: diagramPageRect.width - anchors.leftMargin - width
                             - (36 + 70) * ShellWindow.resizeAspectRatioDiagram - 5 - 24
        anchors.top: parent.top
        anchors.topMargin: rowLayoutDiagramHeader.height * 0.85
    }
}
