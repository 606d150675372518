import QtQuick
import QtQuick.Layouts
import Brevano.DesignTokens

// The text button of the design system: an optional icon and a one-line label over a background,
// coloured per state by `style`, sized by the button tokens. Variants give only the style.
Item {
    id: root

    property alias text: textItem.text
    property alias iconSource: image.source
    property alias iconColor: image.color
    property alias iconSourceSize: image.sourceSize
    property bool mirrored: false
    property bool small: false
    required property BVButtonBaseStyle style

    signal clicked()

    implicitHeight: impl.tokens.containerHeight
    implicitWidth: rowOuter.implicitWidth

    // The sizes of one button size, from the button tokens.
    component Sizes: QtObject {
        required property real containerHeight
        required property real gap
        required property string labelFontFamily
        required property real labelFontSize
        required property real labelFontWeight
        required property real labelLineHeight
        required property real paddingHorizontal
        required property real paddingVertical
    }

    QtObject {
        id: impl

        readonly property Sizes defaultValues: Sizes {
            containerHeight: Theme.comp.button.baseDefaultContainerHeight
            gap: Theme.comp.button.baseDefaultContainerGap
            labelFontFamily: Theme.comp.button.baseDefaultLabelFontFamily
            labelFontSize: Theme.comp.button.baseDefaultLabelFontSize
            labelFontWeight: Theme.comp.button.baseDefaultLabelFontWeight
            labelLineHeight: Theme.comp.button.baseDefaultLabelLineHeight
            paddingHorizontal: Theme.comp.button.baseDefaultContainerPaddingHorizontal
            paddingVertical: Theme.comp.button.baseDefaultContainerPaddingVertical
        }
        readonly property Sizes smallValues: Sizes {
            containerHeight: Theme.comp.button.baseSmallContainerHeight
            gap: Theme.comp.button.baseSmallContainerGap
            labelFontFamily: Theme.comp.button.baseSmallLabelFontFamily
            labelFontSize: Theme.comp.button.baseSmallLabelFontSize
            labelFontWeight: Theme.comp.button.baseSmallLabelFontWeight
            labelLineHeight: Theme.comp.button.baseSmallLabelLineHeight
            paddingHorizontal: Theme.comp.button.baseSmallContainerPaddingHorizontal
            paddingVertical: Theme.comp.button.baseSmallContainerPaddingVertical
        }
        readonly property Sizes tokens: root.small ? smallValues : defaultValues
    }

    Rectangle {
        objectName: "buttonBackground"
        // The colour of the state, which the fill then fades to.
        readonly property color resolvedColor: !root.enabled ? root.style.containerColorDisabled
            : ms.pressed ? root.style.containerColorPressed
            : ms.containsMouse ? root.style.containerColorHovered
            : root.style.containerColorDefault
        anchors.fill: parent
        color: resolvedColor
        border.color: root.style.strokeColor
        border.width: root.style.strokeWeight
        radius: root.style.cornerRadius

        Behavior on color {
            ColorAnimation { duration: Theme.sys.motion.durationLong1; easing.type: Easing.OutQuad }
        }
        Behavior on border.color {
            ColorAnimation { duration: Theme.sys.motion.durationLong1; easing.type: Easing.OutQuad }
        }
    }

    RowLayout {
        id: rowOuter
        anchors.fill: parent

        RowLayout {
            id: rowInner
            objectName: "buttonRow"
            Layout.alignment: Qt.AlignHCenter | Qt.AlignVCenter
            Layout.leftMargin: impl.tokens.paddingHorizontal
            Layout.rightMargin: impl.tokens.paddingHorizontal
            Layout.topMargin: impl.tokens.paddingVertical
            Layout.bottomMargin: impl.tokens.paddingVertical
            Layout.preferredWidth: implicitWidth
            layoutDirection: root.mirrored ? Qt.RightToLeft : Qt.LeftToRight
            spacing: impl.tokens.gap

            Item {
                objectName: "buttonIconSlot"
                Layout.preferredWidth: Theme.sys.iconSize.md
                Layout.preferredHeight: Theme.sys.iconSize.md
                visible: String(root.iconSource) !== ""

                BVColoredSvg {
                    id: image
                    objectName: "buttonIcon"
                    anchors.centerIn: parent
                    color: !root.enabled ? root.style.iconColorDisabled
                        : ms.containsMouse ? root.style.iconColorHovered
                        : root.style.iconColorDefault
                }
            }

            Text {
                id: textItem
                objectName: "buttonLabel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                elide: Text.ElideRight
                verticalAlignment: Text.AlignVCenter
                font.family: impl.tokens.labelFontFamily
                font.pixelSize: impl.tokens.labelFontSize
                font.weight: impl.tokens.labelFontWeight
                lineHeightMode: Text.FixedHeight
                lineHeight: impl.tokens.labelLineHeight
                readonly property color resolvedColor: !root.enabled ? root.style.labelColorDisabled
                    : ms.pressed ? root.style.labelColorPressed
                    : ms.containsMouse ? root.style.labelColorHovered
                    : root.style.labelColorDefault
                color: resolvedColor

                Behavior on color {
                    ColorAnimation { duration: Theme.sys.motion.durationLong1; easing.type: Easing.OutQuad }
                }
            }
        }
    }

    MouseArea {
        id: ms
        objectName: "buttonMouseArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: root.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: root.clicked()
    }
}
