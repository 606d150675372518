import QtQuick
import QtQuick.Layouts
import brevano
import "../../Scripts.js" as Scripts

// One network interface of the multi-internet page: its names, provider and addresses, the box
// that takes it into multi-internet or out of it, and its priority rank while several are listed.
// The card keeps nothing but the box's own toggle: a new list from the controller re-creates it.
Rectangle {
    id: card
    objectName: "interfaceCard"

    required property var modelData
    // The page, whose state and analytics function the box uses.
    required property var page
    // The flow the cards are laid out in.
    required property Item flow

    readonly property int count: page.multiInternetListModel.length

    width: count > 1 ? flow.width / 2 - 12 : flow.width
    implicitHeight: rowLayout.implicitHeight + 48
    height: implicitHeight
    radius: 8
    color: Theme.surfacePanel
    border.color: Theme.surfaceHover
    border.width: 1

    // An address, or a grey "Unavailable" where there is none yet.
    component AddressText: Text {
        font.family: Theme.fontBody
        property string address: ""
        text: address !== "" ? address : qsTr("Unavailable")
        color: address !== "" ? Theme.textPrimary : Theme.textMuted
        font.weight: address !== "" ? Font.Normal : Font.Light
        font.italic: address === ""
        font.pixelSize: Theme.fontSizeBody
        wrapMode: Text.NoWrap
    }
    component Label_: Text {
        font.family: Theme.fontBody
        color: Theme.textSecondary
        font.pixelSize: Theme.fontSizeBody
    }
    // The full text of an elided line, on hover.
    component ElisionHint: MouseArea {
        id: hint
        required property Text target
        property alias tip: tip
        anchors.fill: parent
        hoverEnabled: true
        enabled: true
        cursorShape: target.truncated ? Qt.PointingHandCursor : Qt.ArrowCursor
        BrevanoToolTip {
            id: tip
            title: hint.target.text
            visible: hint.containsMouse && hint.target.truncated
        }
    }

    RowLayout {
        id: rowLayout
        objectName: "rowLayout"
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.leftMargin: 24
        anchors.topMargin: 24
        width: card.count > 1 ? card.width - 48 : card.width
        spacing: 16

        CheckBoxComponent {
            id: checkboxComp
            objectName: "checkboxComp"
            property var rootContext: card.page
            rectWidth: 24
            rectHeight: 24
            Layout.rightMargin: 12
            Layout.alignment: Qt.AlignTop
            checked: card.modelData.miEnabled === true
            enabled: (card.count > 1 && !(checked && card.page.activeInterfaces < 2)) || card.modelData.miActive !== true
            onClickedImpl: checked => {
                MultiInternetController.enableNetworkInterface(card.modelData.index, checked)
                rootContext.trackEnabledInterfacesCount()
            }

            // A choice the store refused leaves the list as it was, so no new card comes to show
            // it: the clicked box goes back to the stored choice.
            Connections {
                target: MultiInternetController
                function onInterfacesNotStored() {
                    checkboxComp.checked = Qt.binding(() => card.modelData.miEnabled === true)
                }
            }

            indicator: Rectangle {
                objectName: "interfaceCheckIndicator"
                implicitWidth: 24
                implicitHeight: 24
                radius: 4
                border.width: 1
                color: checkboxComp.enabled ? (checkboxComp.checked ? Theme.success : "transparent") : Theme.surfaceCard
                border.color: checkboxComp.enabled ? (checkboxComp.checked ? Theme.success : Theme.textSecondary) : Theme.border
                Text {
                    objectName: "interfaceCheckGlyph"
                    anchors.centerIn: parent
                    text: IconGlyphs.glyph("\uf00c")
                    visible: checkboxComp.checked
                    color: checkboxComp.enabled ? Theme.scrim : Theme.border
                    font.family: IconFonts.fontAwesome
                    font.weight: Font.Black
                    font.pixelSize: 15 * ShellWindow.resizeAspectRatio
                }
            }
        }

        ColumnLayout {
            spacing: 8
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop

            Text {
                id: interfaceNameText
                objectName: "interfaceNameText"
                font.family: Theme.fontBody
                text: card.modelData.name ?? ""
                color: Theme.textPrimary
                font.weight: Font.DemiBold
                font.pixelSize: Theme.fontSizeBodyLarge
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                Layout.fillWidth: true
                Layout.bottomMargin: 12
                ElisionHint { objectName: "interfaceNameTextMouseArea"; target: interfaceNameText }
            }
            Text {
                id: deviceText
                objectName: "deviceText"
                font.family: Theme.fontBody
                text: card.modelData.device ?? ""
                color: Theme.textSecondary
                font.weight: Font.DemiBold
                font.pixelSize: Theme.fontSizeBody
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
                Layout.fillWidth: true
                ElisionHint { objectName: "deviceTextMouseArea"; target: deviceText }
            }
            RowLayout {
                spacing: 4
                Layout.fillWidth: true
                Label_ { text: qsTr("Provider:") }
                Text {
                    id: providerText
                    objectName: "providerText"
                    font.family: Theme.fontBody
                    text: card.modelData.isp ?? ""
                    color: Theme.textPrimary
                    font.pixelSize: Theme.fontSizeBody
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    Layout.fillWidth: true
                    ElisionHint { objectName: "providerTextMouseArea"; target: providerText }
                }
            }
            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                Label_ { text: qsTr("Interface IPv4:") }
                AddressText { objectName: "ipv4Text"; address: card.modelData.ipv4 ?? "" }
            }
            RowLayout {
                spacing: 8
                Layout.fillWidth: true
                Label_ { text: qsTr("Public IPv4:") }
                AddressText {
                    id: publicIpText
                    objectName: "publicIpText"
                    address: card.modelData.publicIPv4 ?? ""
                    elide: Text.ElideRight
                    Layout.fillWidth: true
                    ElisionHint { objectName: "publicIPMouseArea"; target: publicIpText }
                }
            }
            RowLayout {
                spacing: 4
                Label_ { text: qsTr("Public IPv6:") }
                AddressText { objectName: "publicIpv6Text"; address: card.modelData.publicIPv6 ?? "" }
            }
        }
    }

    Rectangle {
        id: priorityTag
        objectName: "priorityTag"
        width: 33
        height: 22
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: Theme.border
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 24
        anchors.rightMargin: 24
        visible: card.count > 1
        Text {
            objectName: "textPriority"
            font.family: Theme.fontBody
            anchors.centerIn: parent
            text: Scripts.getLocalizedOrdinalLabel(card.modelData.priority)
            color: Theme.textSecondary
            font.weight: Font.Normal
            font.pixelSize: Theme.fontSizeCaption
        }
    }
}
