import QtQuick
import QtQuick.Layouts
import brevano

// The strip above the system tweaks: a title and the three boost-mode buttons. The tab tells the
// row which mode is in force and hears its two requests; Custom is a state the tab arrives at, so
// it can never be requested.
RowLayout {
    id: root

    required property string activeMode

    signal defaultRequested()
    signal highPerformanceRequested()

    spacing: 0

    QtObject {
        id: impl
        // The Russian title does not fit the narrow window at its full width.
        readonly property bool narrowTitle: ShellWindow.resizeAspectRatio < 1 && AppController.applicationLanguage === "ru_RU"
    }

    Text {
        id: title
        objectName: "systemPerformanceTitle"
        Layout.leftMargin: 30
        Layout.rightMargin: 24
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        Layout.preferredWidth: impl.narrowTitle ? 240 : 400
        text: qsTr("System performance enhancements")
        color: Theme.textPrimary
        elide: Text.ElideRight
        font.family: Theme.fontBody
        font.pixelSize: Theme.fontSizeSubtitle
        font.weight: 600
        font.styleName: "Bold"

        HoverHandler {
            id: systemPerformanceHoverHandler
        }

        BrevanoToolTip {
            objectName: "systemPerformanceToolTip"
            title: title.text
            description: ""
            visible: systemPerformanceHoverHandler.hovered && title.width < 241
        }
    }

    Item {
        id: itemPerformance
        Layout.fillWidth: true
    }

    PerformanceBoostButton {
        id: defaultButton
        objectName: "defaultButton"
        buttonText: qsTr("Default")
        isSelected: root.activeMode === "default"
        enabled: root.activeMode !== "default"
        onButtonClicked: root.defaultRequested()
    }

    PerformanceBoostButton {
        id: highPerformanceButton
        objectName: "highPerformanceButton"
        Layout.leftMargin: 16
        buttonText: qsTr("High performance")
        isSelected: root.activeMode === "highPerformance"
        enabled: root.activeMode !== "highPerformance"
        onButtonClicked: root.highPerformanceRequested()
    }

    PerformanceBoostButton {
        id: customButton
        objectName: "customButton"
        Layout.leftMargin: 16
        Layout.rightMargin: 35
        buttonText: qsTr("Custom")
        isSelected: root.activeMode === "custom"
        enabled: root.activeMode === "custom"
    }
}
