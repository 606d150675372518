pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The DNS optimizer tab: the resolvers ranked by their mean response time, the one in use on top.
// Showing the tab measures them afresh; hiding it during a measurement stops it without a word.
// Each outcome (a server applied, the default back, a failed test) is confirmed by a snackbar.
Item {
    id: dnsOptimizerTab

    property bool dnsAvailable: true
    property bool isTestingDns: false
    property bool wasCancelled: false
    property bool isReady: false
    readonly property var statusMap: ({
        good: { name: qsTr("Good"), color: Theme.success },
        fair: { name: qsTr("Fair"), color: "#F2B84B" },
        poor: { name: qsTr("Poor"), color: "#F26D6D" },
        unresponsive: { name: qsTr("Unresponsive"), color: "#3B3F4A" },
        notMeasured: { name: qsTr("Not measured"), color: Theme.textMuted }
    })

    function statusToString(statusEnum) {
        if (statusEnum === DnsOptimizer.Status.Good)
            return "good"
        if (statusEnum === DnsOptimizer.Status.Fair)
            return "fair"
        if (statusEnum === DnsOptimizer.Status.Poor)
            return "poor"
        if (statusEnum === DnsOptimizer.Status.Unresponsive)
            return "unresponsive"
        if (statusEnum === DnsOptimizer.Status.NotMeasured)
            return "notMeasured"
        return "unresponsive"
    }
    function isNotMeasured(statusEnum) {
        return statusEnum === DnsOptimizer.Status.NotMeasured
    }
    function dnsTooltipLine(label, value) {
        return "<b style='color:#878D97;'>" + label + ":</b> <span style='color:#878D97;'>" + value + "</span><br>"
    }
    // A server record's fields, read through (so bindings follow the record), with the values of a
    // record not yet ranked for what is missing.
    function record(server) {
        const known = server !== null && server !== undefined
        const field = (name, otherwise) => known && server[name] !== undefined && server[name] !== null
                                           ? server[name] : otherwise
        return { name: String(field("name", "")), primaryIp: String(field("primaryIp", "")),
                 secondaryIp: String(field("secondaryIp", "")), index: field("index", -1), rank: field("rank", 0),
                 responseTimeMs: field("responseTimeMs", 201), status: field("status", DnsOptimizer.Status.Unresponsive),
                 isFastest: !!field("isFastest", false) }
    }
    // The texts shared by the block of the server in use and the rows of the list.
    function addressText(server) {
        return server.secondaryIp.length > 0
            ? server.primaryIp + " / " + server.secondaryIp : server.primaryIp
    }
    function addressCap(server) {
        return server.isFastest ? 130 : ShellWindow.resizeAspectRatio < 1 ? 180 : 207
    }
    // Only a server that answered has a rank; the others (silent, or never asked) read "-".
    function rankText(server) {
        return server.rank > 0 ? String(server.rank) : "-"
    }
    function responseText(server) {
        if (isNotMeasured(server.status))
            return qsTr("Not measured")
        if (server.responseTimeMs < 0)
            return qsTr("-")
        if (server.status === DnsOptimizer.Status.Unresponsive)
            return qsTr("Unresponsive")
        return Units.ms(server.responseTimeMs)
    }
    function statusDescription(server) {
        return isNotMeasured(server.status)
            ? qsTr("This DNS entry refers to the local/Windows DNS and may be cached, so its response time cannot be reliably measured.")
            : ""
    }

    function showDnsToast(eventType) {
        const toasts = {
            reset: ["dns-default-applied", Snackbar.success, qsTr("Default Windows DNS applied!"),
                    qsTr("Your DNS settings have been reset to the Windows default.")],
            refresh: ["dns-refreshing", Snackbar.info, qsTr("Refreshing DNS list..."),
                      qsTr("Testing all DNS servers and updating their ranks.")],
            fastestApplied: ["dns-fastest-applied", Snackbar.success, qsTr("Fastest DNS applied!"),
                             qsTr("Your connection is now using the fastest DNS server available.")],
            dnsApplied: ["dns-applied", Snackbar.success, qsTr("DNS applied!"),
                         qsTr("Your connection is now using the selected DNS server.")],
            alreadyFastest: ["dns-already-fastest", Snackbar.info, qsTr("Fastest DNS already applied!"),
                             qsTr("Your connection is already using the fastest DNS server available.")],
            error: ["dns-error", Snackbar.warning, qsTr("Something went wrong!"),
                    qsTr("Unable to apply the DNS server. Please try again or contact support.")]
        }
        const toast = typeof eventType === "string" ? toasts[eventType] : undefined
        if (!Array.isArray(toast))
            return
        Snackbar.show(toast[0], toast[1], toast[2], toast[3])
    }
    function startDnsTest() {
        if (!DnsOptimizer.available) {
            dnsAvailable = false
            return
        }
        isTestingDns = true
        DnsOptimizer.startTest()
    }

    implicitWidth: mainColumn.implicitWidth
    // While testing, the panel's height and the header's, without the spacing between them.
    implicitHeight: isTestingDns ? initialStateLoader.Layout.preferredHeight + dnsHeader.height
                                 : mainColumn.implicitHeight

    onVisibleChanged: {
        if (visible) {
            wasCancelled = false
            DnsOptimizer.recheckAvailability()
            startDnsTest()
        } else if (isReady && isTestingDns) {
            // The service announces the end inside stopTest; the flag makes that announcement ours.
            wasCancelled = true
            DnsOptimizer.stopTest()
            isTestingDns = false
        }
    }
    Component.onCompleted: isReady = true
    Component.onDestruction: {
        if (isTestingDns) {
            wasCancelled = true
            DnsOptimizer.stopTest()
        }
    }

    Connections {
        target: DnsOptimizer
        function onServerChanged(name, fastest) {
            if (!DnsOptimizer.optimizedServerInUse) {
                dnsOptimizerTab.showDnsToast("reset")
                return
            }
            dnsOptimizerTab.showDnsToast(fastest ? "fastestApplied" : "dnsApplied")
        }
        function onServerUnchanged(name, fastest) {
            dnsOptimizerTab.showDnsToast(fastest ? "alreadyFastest" : "dnsApplied")
        }
        function onServerChangeError(name) { dnsOptimizerTab.showDnsToast("error") }
        function onTestFinished(success) {
            if (dnsOptimizerTab.wasCancelled) {
                dnsOptimizerTab.wasCancelled = false
                return
            }
            dnsOptimizerTab.isTestingDns = false
            if (!success) {
                dnsOptimizerTab.dnsAvailable = false
                dnsOptimizerTab.showDnsToast("error")
            } else {
                dnsOptimizerTab.dnsAvailable = true
            }
        }
    }


    ColumnLayout {
        id: mainColumn
        anchors.fill: parent
        spacing: 24

        DnsHeaderBar {
            id: dnsHeader
            objectName: "dnsHeader"
            visible: !ipv6OnlyEmptyState.visible
            testing: dnsOptimizerTab.isTestingDns
            testFailed: emptyState.visible
            legend: "<div style='line-height:20px;margin-top:20px'>"
                + dnsOptimizerTab.dnsTooltipLine(qsTr("Good"), qsTr("\u2264 50 ms"))
                + dnsOptimizerTab.dnsTooltipLine(qsTr("Fair"), qsTr("51\u2013100 ms"))
                + dnsOptimizerTab.dnsTooltipLine(qsTr("Poor"), qsTr("101\u2013200 ms"))
                + dnsOptimizerTab.dnsTooltipLine(qsTr("Unresponsive"), qsTr("> 200 ms or no reply"))
                + "</div>"
            Layout.fillWidth: true
            Layout.preferredHeight: 92
            onRefreshRequested: {
                dnsOptimizerTab.showDnsToast("refresh")
                dnsOptimizerTab.startDnsTest()
            }
        }

        Loader {
            id: initialStateLoader
            objectName: "dnsTestingPanel"
            active: dnsOptimizerTab.isTestingDns
            visible: active
            Layout.fillWidth: true
            Layout.preferredHeight: 430
            source: Qt.resolvedUrl("DnsTestingPanel.qml")
        }

        Rectangle {
            id: emptyState
            objectName: "dnsEmptyState"
            visible: !dnsOptimizerTab.isTestingDns && !dnsOptimizerTab.dnsAvailable && DnsOptimizer.available
            radius: 8
            color: Theme.surfacePanel
            clip: true
            Layout.fillWidth: true
            Layout.preferredHeight: 402 * ShellWindow.resizeAspectRatio
            EmptyStateComponent {
                objectName: "dnsTryAgain"
                width: parent.width
                anchors.centerIn: parent
                iconSource: IconGlyphs.glyph("\uf057")
                isCustomFont: false
                noResultText: qsTr("Unable to complete the DNS test.")
                textNotFound: qsTr("Something interrupted the automatic analysis.")
                auxTextNotFound: qsTr("<a href='#'>Try again</a> or come back later.")
                onLinkActivatedAction: dnsOptimizerTab.startDnsTest()
            }
        }

        Rectangle {
            id: ipv6OnlyEmptyState
            objectName: "dnsIpv6OnlyState"
            visible: !dnsOptimizerTab.isTestingDns && !DnsOptimizer.available
            radius: 8
            color: Theme.surfacePanel
            clip: true
            Layout.fillWidth: true
            Layout.preferredHeight: 520 * ShellWindow.resizeAspectRatio
            EmptyStateComponent {
                width: parent.width
                anchors.centerIn: parent
                iconSource: IconGlyphs.glyph("\uf05e")
                isCustomFont: false
                // What the optimizer needs is a connected adapter with a default gateway (an IPv6
                // network with one qualifies), so that is what the state says.
                noResultText: qsTr("DNS Optimizer needs a network connection with a default gateway")
                textNotFound: qsTr("Connect to a network through a router or gateway to enable it.")
                auxTextNotFound: ""
            }
        }

        ColumnLayout {
            id: listContainer
            objectName: "dnsListContainer"
            visible: !dnsOptimizerTab.isTestingDns && dnsOptimizerTab.dnsAvailable
            spacing: 24
            Layout.fillWidth: true
            Layout.bottomMargin: 36
            // Sized by its children: the current block, the spacing and the list panel.

            Rectangle {
                id: currentDnsBlock
                objectName: "currentDnsBlock"
                readonly property var server: dnsOptimizerTab.record(DnsOptimizer.currentServer)
                color: Theme.surfacePanel
                radius: 8
                Layout.fillWidth: true
                Layout.preferredHeight: 76

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 24
                    anchors.rightMargin: 24
                    anchors.topMargin: 16
                    anchors.bottomMargin: 16
                    spacing: 0
                    Row {
                        spacing: 30
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Row {
                            id: currentRow1
                            spacing: 16
                            width: ShellWindow.resizeAspectRatio < 1 ? 470 : 570
                            anchors.verticalCenter: parent.verticalCenter
                            DnsRankBadge {
                                objectName: "currentRank"
                                rank: dnsOptimizerTab.rankText(currentDnsBlock.server)
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text {
                                objectName: "currentName"
                                text: currentDnsBlock.server.name
                                textFormat: Text.PlainText
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 600
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            DnsCappedText {
                                id: currentIpText
                                objectName: "currentIpText"
                                text: dnsOptimizerTab.addressText(currentDnsBlock.server)
                                cap: dnsOptimizerTab.addressCap(currentDnsBlock.server)
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            DnsCurrentTag {
                                objectName: "currentTag"
                                visible: !currentDnsBlock.server.isFastest
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            DnsFastestTag {
                                objectName: "currentFastestTag"
                                visible: currentDnsBlock.server.isFastest
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        DnsResponseRow {
                            tab: dnsOptimizerTab
                            id: currentRow2
                            objectName: "currentResponse"
                            server: currentDnsBlock.server
                            width: ShellWindow.resizeAspectRatio < 1 ? 220 : 470
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }

            Rectangle {
                id: listBackgroundLayer
                objectName: "dnsListPanel"
                color: Theme.surfacePanel
                radius: 8
                Layout.fillWidth: true
                Layout.preferredHeight: dnsListView.contentHeight + 12

                // The width of the 12-pixel bolt, which the fastest row's button makes room for.
                Text {
                    id: boltMeasure
                    visible: false
                    text: IconGlyphs.glyph("\uf0e7")
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeCaption
                }

                ListView {
                    id: dnsListView
                    objectName: "dnsListView"
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    height: contentHeight
                    interactive: false
                    clip: true
                    spacing: 8
                    model: DnsOptimizer.servers /* Qt 6.4 qmllint cannot resolve QList<DnsServer*> */ // qmllint disable type

                    delegate: Rectangle {
                        id: delegateRoot
                        required property var modelData
                        required property int index
                        readonly property var srv: dnsOptimizerTab.record(modelData)
                        readonly property int rowIndex: index
                        readonly property bool isCurrent: !!DnsOptimizer.currentServer
                                                          && srv.index === dnsOptimizerTab.record(DnsOptimizer.currentServer).index

                        objectName: "dnsRow"
                        width: ListView.view.width
                        height: 76
                        radius: 8
                        color: isCurrent ? Theme.surfacePanel : "transparent"

                        RowLayout {
                            anchors.fill: parent
                            anchors.topMargin: 16
                            anchors.bottomMargin: 24
                            anchors.leftMargin: 24
                            anchors.rightMargin: 24
                            spacing: 0
                            Row {
                                spacing: 30
                                Layout.fillWidth: true
                                Layout.fillHeight: true
                                Row {
                                    spacing: 16
                                    width: ShellWindow.resizeAspectRatio < 1 ? 470 : 570
                                    anchors.verticalCenter: parent.verticalCenter
                                    DnsRankBadge {
                                        objectName: "rowRank"
                                        rank: dnsOptimizerTab.rankText(delegateRoot.srv)
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    Text {
                                        objectName: "rowName"
                                        text: delegateRoot.srv.name
                                        textFormat: Text.PlainText
                                        color: Theme.textPrimary
                                        font.family: Theme.fontBody
                                        font.pixelSize: Theme.fontSizeBody
                                        font.weight: 600
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    DnsCappedText {
                                        objectName: "ipText"
                                        text: dnsOptimizerTab.addressText(delegateRoot.srv)
                                        cap: dnsOptimizerTab.addressCap(delegateRoot.srv)
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    DnsCurrentTag {
                                        objectName: "rowCurrentTag"
                                        visible: delegateRoot.isCurrent
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                    DnsFastestTag {
                                        objectName: "rowFastestTag"
                                        visible: delegateRoot.srv.isFastest
                                        anchors.verticalCenter: parent.verticalCenter
                                    }
                                }
                                DnsResponseRow {
                                    tab: dnsOptimizerTab
                                    server: delegateRoot.srv
                                    width: ShellWindow.resizeAspectRatio < 1 ? 220 : 470
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Item {
                                    width: chooseButton.width
                                    height: 1
                                    visible: !chooseButton.visible
                                }
                            }
                            Button {
                                id: chooseButton
                                objectName: "chooseButton"
                                readonly property bool fastest: delegateRoot.srv.isFastest
                                visible: !delegateRoot.isCurrent
                                enabled: delegateRoot.srv.status !== DnsOptimizer.Status.Unresponsive
                                         && !dnsOptimizerTab.isNotMeasured(delegateRoot.srv.status)
                                Layout.preferredWidth: chooseButtonText.implicitWidth + boltMeasure.implicitWidth
                                                       + (fastest ? 48 : 28)
                                Layout.preferredHeight: 44
                                Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
                                contentItem: null
                                background: Rectangle {
                                    objectName: "chooseButtonBackground"
                                    radius: 4
                                    border.width: 0
                                    opacity: chooseButton.pressed && chooseButton.enabled ? 0.6 : 1
                                    color: !chooseButton.enabled ? Theme.surfaceCard
                                         : chooseButton.fastest ? (hoverHandler.hovered ? Theme.accent : Theme.brand)
                                         : hoverHandler.hovered ? Theme.surfaceHover : Theme.surfaceCard
                                }
                                // Over the background; it sizes the button.
                                Text {
                                    id: chooseButtonText
                                    objectName: "chooseButtonText"
                                    text: chooseButton.fastest ? qsTr("Choose fastest") : qsTr("Choose")
                                    color: chooseButton.enabled ? Theme.textPrimary : Theme.border
                                    font.family: Theme.fontBody
                                    font.pixelSize: Theme.fontSizeBody
                                    font.weight: 600
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    anchors.centerIn: chooseButton.fastest ? undefined : parent
                                    anchors.left: chooseButton.fastest ? parent.left : undefined
                                    anchors.leftMargin: boltMeasure.implicitWidth + 34
                                    anchors.verticalCenter: chooseButton.fastest ? parent.verticalCenter : undefined
                                    Text {
                                        text: IconGlyphs.glyph("\uf0e7")
                                        visible: chooseButton.fastest
                                        color: Theme.textPrimary
                                        font.family: IconFonts.fontAwesome
                                        font.weight: Font.Black
                                        font.pixelSize: Theme.fontSizeBodyLarge
                                        anchors.right: parent.left
                                        anchors.rightMargin: 14
                                        anchors.top: parent.top
                                        anchors.topMargin: 1
                                    }
                                }
                                HoverHandler {
                                    id: hoverHandler
                                    cursorShape: Qt.PointingHandCursor
                                }
                                onClicked: {
                                    const srv = delegateRoot.srv
                                    if (srv.status === DnsOptimizer.Status.Unresponsive || dnsOptimizerTab.isNotMeasured(srv.status))
                                        return
                                    if (!DnsOptimizer.setServer(srv.index))
                                        dnsOptimizerTab.showDnsToast("error")
                                }
                            }
                        }
                        Rectangle {
                            objectName: "rowDivider"
                            height: 1
                            color: Theme.surfaceCard
                            anchors.bottom: parent.bottom
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.leftMargin: 24
                            anchors.rightMargin: 24
                            visible: delegateRoot.rowIndex < dnsListView.count - 1
                        }
                    }
                }
            }
        }
    }
}
