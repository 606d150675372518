pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The home card that sums up the last finished session: the game, how long it ran and four
// quality figures. Without a recorded session it invites the user to add a game, or, while one
// runs, says that its figures come when it ends.
Item {
    id: lastSession
    objectName: "lastSessionData"

    property bool isErrorMode: false
    // The application's single record of the last session; it follows every change live.
    property var session: AppController.lastSessionData

    readonly property bool hasSession: !!session && session.available === true
    // A game's connections run now and no session is recorded yet: the card says its figures come
    // once the session ends, rather than invite the user to add a first connection.
    readonly property bool sessionRunning: !hasSession && ShellStatus.liveConnections > 0
    // A game goes directly (no route carries it): no session of Brevano runs for it.
    readonly property bool goesDirectly: !hasSession && AppController.directApps.length > 0

    // A figure of the record in `format`, or "-" for one it holds no value of (-1: a session
    // whose pings were never answered, or the loss, which is not measured).
    function measured(name, format) {
        const value = session ? Number(session[name]) : -1
        return value < 0 || isNaN(value) ? "-" : format.arg(value)
    }

    // The window's scale and page loader come through the context.
    ColumnLayout {
        anchors.fill: parent
        spacing: ShellWindow.resizeAspectRatio < 1 ? 10 : 24

        Label {
            id: labelTitle
            objectName: "labelTitle"
            text: qsTr("Last session data")
            color: Theme.textSoft
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeHeadline
            font.weight: 600
            font.styleName: "Bold"
        }

        Rectangle {
            id: fixedRectangle
            objectName: "fixedRectangle"
            visible: !lastSession.isErrorMode
            radius: 8
            color: Theme.surfacePanel
            Layout.fillWidth: true
            Layout.preferredHeight: 250 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignVCenter

            ColumnLayout {
                id: rowLayout
                objectName: "sessionFigures"
                visible: lastSession.hasSession
                spacing: 0
                anchors.fill: parent

                RowLayout {
                    id: gameRow
                    Layout.fillWidth: true
                    Layout.topMargin: 15
                    Layout.leftMargin: 24
                    Layout.preferredHeight: 44

                    AppIcon {
                        id: imgGameLastSession
                        objectName: "imgGameLastSession"
                        iconSource: lastSession.hasSession && lastSession.session.appIcon ? lastSession.session.appIcon : ""
                        fillMode: Image.PreserveAspectFit
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        Layout.alignment: Qt.AlignVCenter
                    }

                    Label {
                        objectName: "gameName"
                        text: lastSession.session ? lastSession.session.appName : ""
                        textFormat: Text.PlainText
                        color: Theme.textLoading
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 500
                        font.styleName: "Bold"
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        // Set, so that it mirrors: left alone, a Latin name kept to the row's left
                        // in a right-to-left card, far from its icon.
                        horizontalAlignment: Text.AlignLeft
                        verticalAlignment: Text.AlignVCenter
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 24
                        Layout.preferredHeight: gameRow.height
                        Layout.alignment: Qt.AlignVCenter
                    }
                }

                RowLayout {
                    spacing: 12
                    Layout.fillWidth: true
                    Layout.topMargin: 0
                    Layout.leftMargin: 24
                    Layout.preferredHeight: 30
                    Layout.alignment: Qt.AlignVCenter

                    Label {
                        text: qsTr("Duration")
                        color: Theme.textSecondary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 400
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        objectName: "durationValue"
                        text: lastSession.session ? lastSession.session.duration : ""
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.pixelSize: Theme.fontSizeBodyLarge
                        font.weight: 600
                        horizontalAlignment: Text.AlignRight
                        wrapMode: Text.WordWrap
                    }
                }

                RowLayout {
                    id: figuresRow
                    objectName: "figuresRow"
                    // The room one caption's letters keep from the next caption's, about: closer,
                    // two captions read as one.
                    readonly property real captionGap: 20
                    // Where the captions on one line do not fit with that room between them (a
                    // longer language: "Ping trung bình"), the columns share the row evenly and
                    // each caption takes two lines, all of one height, so the rules under them
                    // stay on one line.
                    readonly property bool captionsWrap: {
                        let need = captionGap * (figures.count - 1)
                        for (let i = 0; i < figures.count; ++i) {
                            const figure = figures.itemAt(i) as ColumnLayout
                            if (figure)
                                need += figure.captionWidth
                        }
                        return need > width
                    }
                    spacing: 0
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: 10
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24

                    Repeater {
                        id: figures
                        model: [
                            { id: "lowerPing", caption: qsTr("Lowest ping"), margin: 0,
                              value: () => lastSession.measured("minPing", Units.ms("%1")) },
                            { id: "avgPing", caption: qsTr("Average ping"), margin: 12,
                              value: () => lastSession.measured("avgPing", Units.ms("%1")) },
                            { id: "avgJitter", caption: qsTr("Average Jitter"), margin: 12,
                              value: () => lastSession.measured("avgJitter", Units.ms("%1")) },
                            { id: "pktLoss", caption: qsTr("Packet loss"), margin: 12,
                              value: () => lastSession.measured("pktLossPerc", "%1 %") },
                        ]

                        delegate: ColumnLayout {
                            id: figure
                            required property var modelData
                            // Its caption's width and height on one line.
                            readonly property real captionWidth: captionLine.implicitWidth
                            readonly property real lineHeight: captionLine.implicitHeight

                            Text {
                                id: captionLine
                                visible: false
                                text: caption.text
                                font: caption.font
                                wrapMode: Text.NoWrap
                            }
                            spacing: ShellWindow.resizeAspectRatio < 1 ? 8 : 12
                            Layout.fillWidth: true
                            // Even columns where the captions wrap: each one's share of the row.
                            Layout.preferredWidth: figuresRow.captionsWrap ? figuresRow.width / figures.count : -1

                            Label {
                                id: caption
                                objectName: figure.modelData.id + "Label"
                                property alias toolTip: captionTip
                                text: figure.modelData.caption
                                color: Theme.textSecondary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 600
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                verticalAlignment: Text.AlignTop
                                wrapMode: figuresRow.captionsWrap ? Text.Wrap : Text.NoWrap
                                maximumLineCount: 2
                                Layout.fillWidth: true
                                Layout.leftMargin: figure.modelData.margin
                                // Short of the next column's caption by the room kept between them.
                                Layout.rightMargin: figure.modelData.id === "pktLoss" ? 0 : figuresRow.captionGap - 12
                                Layout.preferredHeight: figuresRow.captionsWrap ? 2 * figure.lineHeight : -1
                                Layout.minimumHeight: Layout.preferredHeight

                                HoverHandler { id: captionHover; objectName: figure.modelData.id + "Hover" }
                                BrevanoToolTip {
                                    id: captionTip
                                    objectName: figure.modelData.id + "ToolTip"
                                    title: caption.text
                                    visible: captionHover.hovered && caption.truncated
                                    delay: 500
                                    timeout: 3000
                                }
                            }
                            Rectangle {
                                height: 1
                                color: Theme.border
                                Layout.fillWidth: true
                                Layout.preferredHeight: 1
                            }
                            Label {
                                objectName: figure.modelData.id + "Value"
                                text: figure.modelData.value()
                                color: Theme.textTertiary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 400
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.NoWrap
                                Layout.fillWidth: true
                                Layout.leftMargin: figure.modelData.margin
                            }
                        }
                    }
                }

                Item { Layout.preferredHeight: 24 }
            }

            Rectangle {
                id: exceptionsRectangle
                objectName: "exceptionsRectangle"
                visible: !lastSession.hasSession
                radius: 4
                color: Theme.surfacePanel
                anchors.fill: parent

                EmptyStateComponent {
                    objectName: "lastSessionEmptyState"
                    noResultText: lastSession.goesDirectly ? qsTr("Direct connection")
                                  : lastSession.sessionRunning ? qsTr("Session in progress") : qsTr("No connections yet")
                    textNotFound: lastSession.goesDirectly
                                  ? qsTr("Your game goes on over its direct connection until a Brevano route carries it again.")
                                  : lastSession.sessionRunning
                                    ? qsTr("Its figures show here once the session ends.")
                                    : qsTr("View data from your last session here and rate its quality.")
                    auxTextNotFound: lastSession.sessionRunning || lastSession.goesDirectly ? ""
                                     : qsTr("Ready to optimize? <a href=\"#\"> Add connection </a>")
                    iconSource: ""
                    width: parent.width
                    height: parent.height * 0.6
                    anchors.top: parent.top
                    anchors.topMargin: (parent.height / 5) * ShellWindow.resizeAspectRatio
                    onLinkActivatedAction: ShellWindow.pagesLoader.navigate("../content/views/GamesLibrary/GamesLibrary.qml", "GamesLibrary")
                }
            }
        }

        Error {
            objectName: "lastSessionError"
            visible: lastSession.isErrorMode
            width: parent.width
            height: 250 * ShellWindow.resizeAspectRatio
            Layout.preferredWidth: parent.width
            Layout.preferredHeight: 250 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignCenter
        }
    }
}
