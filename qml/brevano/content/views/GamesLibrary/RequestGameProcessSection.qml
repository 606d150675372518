pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano

// The request sheet's lower block: how the game is recognised here, either "not installed" or by
// ticking running processes in a live, searchable list. The list and its ticks are the
// controller's; the block only shows them and writes back, so ticks hidden by the search still
// travel with the request, and ticks kept under "not installed" stay for the other choice but are
// not sent.
Rectangle {
    id: section

    // The sheet whose state the block shows: identifyOption, isPrivateServer, isRequestLoading and
    // setIdentifyOption.
    required property var popup
    property alias searchField: tfSearch
    property alias listView: processListView

    readonly property bool loading: popup.isRequestLoading

    // One way of recognising the game; selected while the sheet's option is its value.
    component IdentifyRadioButton: Item {
        id: radioButton
        required property var popup
        property string text: ""
        property int value: 0
        readonly property bool selected: popup.identifyOption === value

        Layout.preferredHeight: 24
        Layout.fillWidth: true

        Row {
            anchors.fill: parent
            spacing: 10
            Rectangle {
                objectName: "radioCircle"
                width: 16
                height: 16
                radius: 11
                color: radioButton.popup.isRequestLoading ? (radioButton.selected ? Theme.border : "transparent")
                     : radioButton.selected ? Theme.selection : "transparent"
                border.width: radioButton.selected ? 0 : 1
                border.color: radioButton.popup.isRequestLoading ? Theme.textMuted
                            : mouseArea.containsMouse ? "#C7CED8" : Theme.textFieldLabel
                Behavior on color { ColorAnimation { duration: 120 } }
                Behavior on border.color { ColorAnimation { duration: 120 } }
                Rectangle {
                    anchors.centerIn: parent
                    width: 8
                    height: 8
                    radius: 5
                    color: radioButton.selected ? Theme.surfacePanel : "transparent"
                }
            }
            Text {
                text: radioButton.text
                color: Theme.textPrimary
                font.family: Theme.fontBody
                font.pixelSize: Theme.fontSizeBody
            }
        }
        MouseArea {
            id: mouseArea
            objectName: "radioMouseArea"
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            enabled: !radioButton.popup.isRequestLoading
            onClicked: radioButton.popup.setIdentifyOption(radioButton.value)
        }
    }

    Layout.preferredHeight: Math.max(142, pickProcessContent.implicitHeight + 2 * pickProcessContent.anchors.margins)
    color: "transparent"
    radius: 6
    border.width: 1
    border.color: Theme.borderDim
    clip: true
    opacity: visible ? 1 : 0
    Behavior on visible {
        NumberAnimation { target: section; property: "opacity"; duration: 120 }
    }

    ColumnLayout {
        id: pickProcessContent
        objectName: "pickProcessContent"
        anchors.fill: parent
        // The form box's margin above it: the two headings start on one line.
        anchors.margins: 24
        spacing: 14

        Text {
            objectName: "identifyTitle"
            text: section.popup.isPrivateServer || section.popup.identifyOption === 1
                ? qsTr("Pick a running process (.exe)") : qsTr("Help us identify the game/app")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBodyLarge
            font.weight: Font.DemiBold
        }
        Text {
            objectName: "identifyHint"
            visible: section.popup.isPrivateServer
            text: qsTr("Keep the game/app open so that it appears in the selection list.")
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeBody
        }
        IdentifyRadioButton {
            objectName: "notInstalledOption"
            popup: section.popup
            visible: !section.popup.isPrivateServer
            text: qsTr("I don't have it installed on my device")
            value: 0
        }
        IdentifyRadioButton {
            objectName: "pickProcessOption"
            popup: section.popup
            visible: !section.popup.isPrivateServer
            text: qsTr("Pick a running process (.exe)")
            value: 1
        }

        Rectangle {
            objectName: "processBox"
            Layout.fillWidth: true
            Layout.topMargin: 5
            // The box keeps its column's margins on both sides: the last row is not cut off.
            Layout.preferredHeight: innerBox.implicitHeight + 32
            visible: section.popup.identifyOption === 1
            color: "transparent"
            radius: 6
            border.width: 1
            border.color: Theme.surfaceHighlight
            clip: true

            ColumnLayout {
                id: innerBox
                anchors.fill: parent
                anchors.margins: 16
                spacing: 24

                TextField {
                    id: tfSearch
                    objectName: "tfSearch"
                    Layout.fillWidth: true
                    Layout.preferredHeight: 44
                    implicitWidth: 0
                    leftPadding: 2 * searchIconText.width
                    enabled: !section.loading
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.pixelSize: Theme.fontSizeBody
                    verticalAlignment: TextInput.AlignVCenter
                    placeholderText: ""
                    onTextChanged: GameRequestController.filter = text

                    background: Rectangle {
                        radius: 6
                        color: !tfSearch.enabled ? Theme.border
                             : tfSearch.activeFocus ? Theme.surfaceCard
                             : hhSearch.hovered ? Theme.surfaceHover : Theme.surfaceCard
                        border.width: tfSearch.activeFocus ? 1 : 0
                        border.color: tfSearch.activeFocus ? Theme.textMuted : "transparent"
                        Behavior on color { ColorAnimation { duration: 120 } }
                        Behavior on border.color { ColorAnimation { duration: 120 } }

                        Text {
                            anchors.left: parent.left
                            anchors.leftMargin: 34
                            anchors.verticalCenter: parent.verticalCenter
                            visible: tfSearch.text.length === 0
                            text: qsTr("Search")
                            font.family: Theme.fontBody
                            font.pixelSize: Theme.fontSizeBody
                            color: !tfSearch.enabled ? Theme.textInactive : tfSearch.activeFocus ? Theme.textFieldLabel : Theme.textMuted
                        }
                    }
                    // Over the background rather than in it, so that its parts can be named.
                    Text {
                        id: searchIconText
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: IconGlyphs.glyph("\uf002")
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeSubtitle
                        color: Theme.textPrimary
                    }
                    HoverHandler {
                        id: hhSearch
                        cursorShape: Qt.IBeamCursor
                    }
                }

                ListView {
                    id: processListView
                    objectName: "processListView"
                    property int delegateHeight: 18
                    Layout.fillWidth: true
                    implicitHeight: contentHeight
                    Layout.preferredHeight: implicitHeight
                    spacing: 16
                    clip: true
                    interactive: false
                    model: GameRequestController.model

                    delegate: Item {
                        id: processDelegate
                        required property int index
                        required property var decoration
                        required property var name
                        required property var process
                        required property var checkState
                        objectName: "processDelegate" + index
                        width: processListView.width
                        height: processListView.delegateHeight

                        RowLayout {
                            anchors.fill: parent
                            spacing: 3
                            CheckBox {
                                id: checkbox
                                objectName: "processCheckBox"
                                Layout.preferredWidth: 16
                                Layout.preferredHeight: 16
                                contentItem: null
                                checked: !!processDelegate.checkState
                                enabled: !section.loading
                                indicator: RequestTickIndicator {
                                    x: (checkbox.width - width) / 2
                                    y: (checkbox.height - height) / 2
                                    ticked: checkbox.checked
                                    boxEnabled: checkbox.enabled
                                    loading: section.loading
                                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                                }
                            }
                            Item {
                                Layout.preferredWidth: 8
                                Layout.preferredHeight: 1
                            }
                            Image {
                                Layout.preferredWidth: 16
                                Layout.preferredHeight: 16
                                sourceSize.width: 16
                                sourceSize.height: 16
                                source: processDelegate.decoration ?? ""
                            }
                            Text {
                                text: processDelegate.name ?? ""
                                color: Theme.textPrimary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                font.weight: 500
                            }
                            Text {
                                objectName: "processImageName"
                                Layout.fillWidth: true
                                Layout.rightMargin: 16
                                text: "(" + (processDelegate.process ?? "") + ")"
                                color: Theme.textSecondary
                                font.family: Theme.fontBody
                                font.pixelSize: Theme.fontSizeBody
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                            }
                        }
                        MouseArea {
                            objectName: "processRowArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            enabled: !section.loading
                            onClicked: {
                                const list = processListView.model
                                list.setData(list.index(processDelegate.index, 0), !processDelegate.checkState,
                                    Qt.CheckStateRole)
                            }
                        }
                    }
                }
            }
        }
        // What the request carries beyond the form, said before anything is sent.
        Text {
            objectName: "processesSentNotice"
            Layout.fillWidth: true
            visible: section.popup.identifyOption === 1 || section.popup.isPrivateServer
            text: qsTr("The names of the programs you tick and their connections are sent with the request.")
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeCaption
        }
    }
}
