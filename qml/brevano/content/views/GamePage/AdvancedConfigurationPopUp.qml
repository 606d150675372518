pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The game's advanced route settings, dropped under the game page's "Advanced settings" button:
// the route preferences, the download-from-CDN choice, a specific game server and the numbers of
// routes that carry the game's UDP and TCP connections. Every control shows and writes a
// GamePageController property at once; there is no apply step. Its close is the game page's
// to follow (it disarms its button for a moment, so the press that closed it does not open it
// again).
Popup {
    id: popupAdvConfigs
    objectName: "popupAdvConfigs"

    readonly property real scale_: ShellWindow.resizeAspectRatio

    // The route-count section.
    property bool areRoutesForTcpConfigurable: GamePageController.supportsTcp && GamePageController.routesConfigurable
    property bool areRoutesForUdpConfigurable: GamePageController.supportsUdp && GamePageController.routesConfigurable
    property bool singleTcpRoute: GamePageController.numUdpRoutesForTcp + GamePageController.numTcpRoutesForTcp === 1
    property bool singleUdpRoute: GamePageController.numUdpRoutesForUdp + GamePageController.numTcpRoutesForUdp === 1
    // Set while the boxes are brought back to the controller's counts: those changes write nothing.
    property bool syncingCounts: false

    function openClosePopUp() {
        if (opened)
            close()
        else
            open()
    }

    // The four boxes show the controller's counts again, each read at its own assignment.
    function resetComboBoxValues() {
        udpRoutesForUdp.countRoutes = GamePageController.numUdpRoutesForUdp
        udpRoutesForTcp.countRoutes = GamePageController.numUdpRoutesForTcp
        tcpRoutesForUdp.countRoutes = GamePageController.numTcpRoutesForUdp
        tcpRoutesForTcp.countRoutes = GamePageController.numTcpRoutesForTcp
    }

    // A box's count changed: its partner gives way to keep the row at 4 routes at most (and
    // writes its lowered count first), then the box's count goes to the controller. A count the
    // controller refused is put back from the app, and the row shows what the app kept.
    // A box that already shows the controller's count followed the controller (a game loading
    // its counts one by one): that is no edit, and the partner must not give way to a count of
    // another game still shown next to it.
    function applyCountChange(box, partner, property, partnerProperty) {
        if (syncingCounts || box.countRoutes === GamePageController[property])
            return
        if (box.countRoutes + partner.countRoutes > 4)
            partner.countRoutes = 4 - box.countRoutes
        GamePageController[property] = box.countRoutes
        if (GamePageController[property] !== box.countRoutes) {
            syncingCounts = true
            box.countRoutes = GamePageController[property]
            partner.countRoutes = GamePageController[partnerProperty]
            syncingCounts = false
        }
    }

    // The height of the window the popup lies in, and the room below its top there (taken as it
    // opens, once it shows and whenever its content grows, for the page may still be settling
    // under it). Where that room is short, the page it lies on moves up, with room made at its
    // end, so that the popup shows whole under its button (its last route boxes were
    // cut at the window's edge), as far as the button and the page's title stay in view; closed,
    // the popup puts the page back. What is still short scrolls inside the popup.
    property real windowHeight: parent && parent.Window.window ? parent.Window.height : 0
    property real topInWindow: 0
    readonly property real roomBelow: windowHeight - topInWindow - bottomMargin
    readonly property real wholeHeight: contentLayout.height + 30 * scale_
    // Where its user hangs it, in its parent: `y` reads where the window's edge pushed it.
    property real requestedY: 0
    // The page moved for it, and where it stood before.
    property var movedPage: null
    property real pageYBefore: 0
    property real pageMarginBefore: 0
    // Where the popup has put the page.
    property real movedPageY: 0
    function measureRoom() {
        topInWindow = parent ? parent.mapToItem(null, 0, requestedY).y : 0
        const page = pageAround()
        const missing = wholeHeight - roomBelow
        if (!page || missing <= 0 || windowHeight <= 0)
            return
        const buttonTop = parent.mapToItem(null, 0, 0).y - page.mapToItem(null, 0, 0).y
        // No further than the page frame keeps its title in view.
        const frame = page.parent as Brevano_Page
        const kept = frame ? frame.keptInViewY - page.contentY : Infinity
        const step = Math.min(missing, buttonTop, kept)
        if (step <= 0)
            return
        if (movedPage !== page) {
            movedPage = page
            pageYBefore = page.contentY
            pageMarginBefore = page.bottomMargin
        }
        // Room made at its end whatever room it has: a page whose content shrank meanwhile (its
        // diagram laid out anew) took its place back within its own bounds.
        page.bottomMargin += step
        page.contentY += step
        movedPageY = page.contentY
        topInWindow = parent.mapToItem(null, 0, requestedY).y
    }
    function putPageBack() {
        if (!movedPage)
            return
        movedPage.contentY = pageYBefore
        movedPage.bottomMargin = pageMarginBefore
        movedPage = null
    }
    // The scrolling page around its button, if it lies on one.
    function pageAround() {
        for (let item = parent; item; item = item.parent) {
            if (item instanceof Flickable)
                return item
        }
        return null
    }

    y: requestedY
    width: 360 * scale_
    height: windowHeight > 0 ? Math.min(wholeHeight, Math.max(roomBelow, 160)) : wholeHeight
    onAboutToShow: measureRoom()
    // It hangs under its button; in a short window the window's edge pushes it up instead of
    // hiding its last rows (the route counts) below the screen, and what the window cannot hold
    // scrolls. Its end stands clear of the window's bottom, so that rows cut by its scrolling
    // read as the popup's, not as running off the window.
    margins: 8 * scale_
    bottomMargin: 24 * scale_
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    background: Rectangle {
        color: Theme.surfaceCard
        radius: 6
    }

    onClosed: putPageBack()
    // The page taken back up while the popup shows (laid out anew under it) goes where the popup
    // put it again; a page the user moves goes where the user moves it.
    Connections {
        target: popupAdvConfigs.movedPage
        function onContentYChanged() {
            const page = popupAdvConfigs.movedPage
            if (popupAdvConfigs.opened && !page.moving && page.contentY < popupAdvConfigs.movedPageY - 0.5)
                page.contentY = popupAdvConfigs.movedPageY
        }
    }
    onOpened: {
        measureRoom()
        // Once what opened with it is laid out too.
        Qt.callLater(measureRoom) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
        forceActiveFocus()
    }

    Flickable {
        id: contentFlickable
        objectName: "contentFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: contentLayout.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height + 1
        // Rows below the popup's end fade into it, as a list that goes on.
        Rectangle {
            objectName: "moreBelowFade"
            parent: contentFlickable
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 24 * popupAdvConfigs.scale_
            visible: contentFlickable.interactive
                     && contentFlickable.contentY < contentFlickable.contentHeight - contentFlickable.height - 1
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.surfaceCard }
            }
        }
        ScrollBar.vertical: CustomScrollBar {
            objectName: "contentScrollBar"
            // Lighter than the popup's own card colour, which the bar's default is.
            mainColor: Theme.border
            hoverColor: Theme.textSecondary
            policy: contentFlickable.interactive ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        }

        ColumnLayout {
            id: contentLayout
            objectName: "contentLayout"
            // Clear of the scroll bar while it shows.
            width: contentFlickable.width - (contentFlickable.interactive ? 12 : 0)
            spacing: 5 * popupAdvConfigs.scale_
            onHeightChanged: {
                if (popupAdvConfigs.opened)
                    popupAdvConfigs.measureRoom()
            }

            Repeater {
                objectName: "optionRows"
                model: [
                    { title: qsTr("Use local routes first"),
                      auxText: qsTr("Brevano will give preference to routes from your location"),
                      propName: "preferLocalRoutes" },
                    { title: qsTr("Prefer IPv6 routes"),
                      auxText: qsTr("Brevano will give preference to IPv6 routes"),
                      propName: "preferIPv6Routes", visibleProp: "ipv6RoutesAvailable" }
                ]

                Row {
                    id: sectionRow
                    objectName: "sectionRow_" + modelData.propName
                    required property var modelData
                    spacing: 5 * popupAdvConfigs.scale_
                    visible: !modelData.visibleProp || GamePageController[modelData.visibleProp] === true
                    Layout.fillWidth: true
                    // Taller where the explanation takes its second line.
                    Layout.preferredHeight: Math.max(45 * popupAdvConfigs.scale_, sectionText.implicitHeight + 4)

                    ToggleSwitch {
                        id: sectionCheckBox
                        objectName: "sectionCheckBox"
                        isChecked: GamePageController[sectionRow.modelData.propName]
                        // A switch the store refused reads back what the game kept.
                        onCheckedChanged: {
                            GamePageController[sectionRow.modelData.propName] = checked
                            checked = GamePageController[sectionRow.modelData.propName]
                        }
                    }

                    Column {
                        id: sectionText
                        width: sectionRow.width - sectionCheckBox.width - 5 * popupAdvConfigs.scale_
                        spacing: 0

                        Text {
                            id: titleOpt
                            objectName: "titleOpt"
                            font.family: Theme.fontBody
                            text: sectionRow.modelData.title
                            color: Theme.textBright
                            width: sectionText.width
                            wrapMode: Text.NoWrap
                            elide: Text.ElideRight
                            font.pixelSize: Math.max(Theme.fontSizeBodyLarge * popupAdvConfigs.scale_, 12)
                            font.weight: 600 * popupAdvConfigs.scale_

                            MouseArea {
                                id: toolButtonTitleOptButtonMouseArea
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                acceptedButtons: Qt.NoButton
                            }
                            BrevanoToolTip {
                                title: titleOpt.text
                                visible: toolButtonTitleOptButtonMouseArea.containsMouse
                            }
                        }

                        Text {
                            id: auxOpt
                            objectName: "auxOpt"
                            font.family: Theme.fontBody
                            text: sectionRow.modelData.auxText
                            color: Theme.textMuted
                            width: sectionText.width
                            // What the switch does, read whole: on the lines the narrow popup needs
                            // (one cut line kept only "Brevano will give preference t…").
                            wrapMode: Text.WordWrap
                            maximumLineCount: 3
                            elide: Text.ElideRight
                            font.pixelSize: Math.max(Theme.fontSizeBodyLarge * popupAdvConfigs.scale_, 12)

                            MouseArea {
                                id: toolButtonAuxOptButtonMouseArea
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                acceptedButtons: Qt.NoButton
                            }
                            BrevanoToolTip {
                                title: auxOpt.text
                                visible: toolButtonAuxOptButtonMouseArea.containsMouse
                            }
                        }
                    }
                }
            }

            RowLayout {
                objectName: "cdnRow"
                visible: GamePageController.downloadFromBrevanoCDNisAvailable
                spacing: 10
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? 40 * popupAdvConfigs.scale_ : 0

                ToggleSwitch {
                    id: toggleCheckBoxDNS
                    objectName: "toggleCheckBoxDNS"
                    isChecked: GamePageController.downloadFromBrevanoCDN
                    onCheckedChanged: {
                        GamePageController.downloadFromBrevanoCDN = checked
                        checked = GamePageController.downloadFromBrevanoCDN
                    }
                    Layout.alignment: Qt.AlignTop
                }

                ColumnLayout {
                    spacing: 5 * popupAdvConfigs.scale_
                    Layout.preferredWidth: contentLayout.width - toggleCheckBoxDNS.width - 20 * popupAdvConfigs.scale_
                    Layout.fillHeight: true

                    Label {
                        id: titleDNS
                        objectName: "titleDNS"
                        font.family: Theme.fontBody
                        text: qsTr("Download from Brevano CDN")
                        color: Theme.textBright
                        font.weight: 600
                        font.pixelSize: Math.max(Theme.fontSizeBody * popupAdvConfigs.scale_, 12)
                    }
                    Label {
                        font.family: Theme.fontBody
                        text: qsTr("Download from Brevano CDN")
                        color: Theme.textMuted
                        font.pixelSize: Math.max(Theme.fontSizeBody * popupAdvConfigs.scale_, 12)
                    }
                }
            }

            RowLayout {
                id: specificServerRow
                objectName: "specificServerRow"
                visible: GamePageController.gameServers.length > 0
                spacing: 5 * popupAdvConfigs.scale_
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? 40 * popupAdvConfigs.scale_ : 0

                ToggleSwitch {
                    id: specificServerToggle
                    objectName: "specificServerToggle"
                    isChecked: GamePageController.useSpecificGameServer
                    onCheckedChanged: {
                        GamePageController.useSpecificGameServer = checked
                        checked = GamePageController.useSpecificGameServer
                    }
                    Layout.alignment: Qt.AlignVCenter
                }

                Text {
                    id: specificServerTitleOpt
                    objectName: "specificServerTitleOpt"
                    font.family: Theme.fontBody
                    text: qsTr("Use specific game server")
                    color: Theme.textBright
                    elide: Text.ElideRight
                    font.pixelSize: Math.max(Theme.fontSizeBodyLarge * popupAdvConfigs.scale_, 12)
                    font.weight: 600 * popupAdvConfigs.scale_
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignVCenter

                    MouseArea {
                        id: toolButtonSpecificGameServerButtonMouseArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        acceptedButtons: Qt.NoButton
                    }
                    BrevanoToolTip {
                        title: specificServerTitleOpt.text
                        visible: toolButtonSpecificGameServerButtonMouseArea.containsMouse
                    }
                }
            }

            // Only the user's choice is written: a new list or a moved index from the controller
            // must not pick a server for the game by itself.
            ComboBoxComponent {
                id: comboboxSpecificServer
                objectName: "comboboxSpecificServer"
                checkedColor: Theme.surfacePanel
                model: GamePageController.gameServers
                currentIndex: GamePageController.selectedGameServerIndex
                enabled: specificServerToggle.checked
                visible: specificServerRow.visible
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignHCenter
                onActivated: index => GamePageController.selectedGameServerIndex = index
            }
            // The open list's own room: laid over the rows below it, it left their fields' edges
            // peeking from under it.
            Item {
                objectName: "serverListRoom"
                visible: comboboxSpecificServer.popup.visible
                Layout.fillWidth: true
                Layout.preferredHeight: comboboxSpecificServer.popup.height
            }

            Label {
                objectName: "udpRoutesHeading"
                // The two route sections: named apart, with one size and indent.
                text: qsTr("Trivane® routes for UDP connections")
                color: Theme.textBright
                font.family: Theme.fontBody
                font.styleName: "normal"
                font.pixelSize: Math.max(Theme.fontSizeBody * popupAdvConfigs.scale_, 12)
                visible: popupAdvConfigs.areRoutesForUdpConfigurable
                Layout.fillWidth: true
                Layout.leftMargin: 7 * popupAdvConfigs.scale_
                Layout.topMargin: 8 * popupAdvConfigs.scale_
                Layout.bottomMargin: 8 * popupAdvConfigs.scale_
            }

            RowLayout {
                id: comboboxesUDP
                objectName: "comboboxesUDP"
                spacing: 10
                visible: popupAdvConfigs.areRoutesForUdpConfigurable
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.leftMargin: 7 * popupAdvConfigs.scale_

                ComboboxRoutes {
                    id: tcpRoutesForUdp
                    objectName: "tcpRoutesForUdp"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    routeTypeName: qsTr("TCP routes")
                    isTCP: true
                    countRoutes: GamePageController.numTcpRoutesForUdp
                    minRoutes: GamePageController.minTcpRoutesForUdp
                    maxRoutes: GamePageController.maxTcpRoutesForUdp
                    borderColor: popupAdvConfigs.singleUdpRoute ? Theme.routeWarning : "transparent"
                    onCountRoutesChanged: popupAdvConfigs.applyCountChange(tcpRoutesForUdp, udpRoutesForUdp,
                                                                           "numTcpRoutesForUdp", "numUdpRoutesForUdp")
                }
                ComboboxRoutes {
                    id: udpRoutesForUdp
                    objectName: "udpRoutesForUdp"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    routeTypeName: qsTr("UDP routes")
                    isTCP: false
                    countRoutes: GamePageController.numUdpRoutesForUdp
                    minRoutes: GamePageController.minUdpRoutesForUdp
                    maxRoutes: GamePageController.maxUdpRoutesForUdp
                    borderColor: popupAdvConfigs.singleUdpRoute ? Theme.routeWarning : "transparent"
                    onCountRoutesChanged: popupAdvConfigs.applyCountChange(udpRoutesForUdp, tcpRoutesForUdp,
                                                                           "numUdpRoutesForUdp", "numTcpRoutesForUdp")
                }
            }

            WarningRoute {
                id: rectangleWarningOneUDPRoute
                objectName: "rectangleWarningOneUDPRoute"
                visible: popupAdvConfigs.areRoutesForUdpConfigurable && popupAdvConfigs.singleUdpRoute
                // Under the boxes, as wide as their row (a width bound to the row's width would hold
                // the row at its widest, past a narrow popup).
                Layout.fillWidth: true
                Layout.maximumWidth: comboboxesUDP.implicitWidth
                Layout.leftMargin: 7 * popupAdvConfigs.scale_
            }

            Label {
                objectName: "tcpRoutesHeading"
                text: qsTr("Trivane® routes for TCP connections")
                color: Theme.textBright
                font.family: Theme.fontBody
                font.styleName: "normal"
                font.pixelSize: Math.max(Theme.fontSizeBody * popupAdvConfigs.scale_, 12)
                visible: popupAdvConfigs.areRoutesForTcpConfigurable
                Layout.fillWidth: true
                Layout.leftMargin: 7 * popupAdvConfigs.scale_
                Layout.topMargin: 8 * popupAdvConfigs.scale_
                Layout.bottomMargin: 8 * popupAdvConfigs.scale_
            }

            RowLayout {
                id: comboboxesTCP
                objectName: "comboboxesTCP"
                spacing: 10
                visible: popupAdvConfigs.areRoutesForTcpConfigurable
                Layout.fillWidth: true
                Layout.fillHeight: true
                // Set in as the UDP block's boxes, so the two blocks read as one column.
                Layout.leftMargin: 7 * popupAdvConfigs.scale_

                ComboboxRoutes {
                    id: tcpRoutesForTcp
                    objectName: "tcpRoutesForTcp"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    routeTypeName: qsTr("TCP routes")
                    isTCP: true
                    countRoutes: GamePageController.numTcpRoutesForTcp
                    minRoutes: GamePageController.minTcpRoutesForTcp
                    maxRoutes: GamePageController.maxTcpRoutesForTcp
                    borderColor: popupAdvConfigs.singleTcpRoute ? Theme.routeWarning : "transparent"
                    onCountRoutesChanged: popupAdvConfigs.applyCountChange(tcpRoutesForTcp, udpRoutesForTcp,
                                                                           "numTcpRoutesForTcp", "numUdpRoutesForTcp")
                }
                ComboboxRoutes {
                    id: udpRoutesForTcp
                    objectName: "udpRoutesForTcp"
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    routeTypeName: qsTr("UDP routes")
                    isTCP: false
                    countRoutes: GamePageController.numUdpRoutesForTcp
                    minRoutes: GamePageController.minUdpRoutesForTcp
                    maxRoutes: GamePageController.maxUdpRoutesForTcp
                    borderColor: popupAdvConfigs.singleTcpRoute ? Theme.routeWarning : "transparent"
                    onCountRoutesChanged: popupAdvConfigs.applyCountChange(udpRoutesForTcp, tcpRoutesForTcp,
                                                                           "numUdpRoutesForTcp", "numTcpRoutesForTcp")
                }
            }

            WarningRoute {
                id: rectangleWarningOneTCPRoute
                objectName: "rectangleWarningOneTCPRoute"
                visible: popupAdvConfigs.areRoutesForTcpConfigurable && popupAdvConfigs.singleTcpRoute
                Layout.fillWidth: true
                Layout.maximumWidth: comboboxesTCP.implicitWidth
                Layout.leftMargin: 7 * popupAdvConfigs.scale_
            }
        }
    }
}
