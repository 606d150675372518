import QtQuick
import QtQuick.Layouts
import Brevano.DesignTokens

// The text button of the design system: an optional icon and a one-line label over a background,
// coloured per state by `style`, sized by the button tokens. Variants give only the style.
// The token trees are plain objects, read by name: their members are resolved at run time.
// qmllint disable type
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

    QtObject {
        id: impl

        readonly property QtObject defaultValues: QtObject {
            readonly property real containerHeight: Theme.comp.button.baseDefaultContainerHeight
            readonly property real gap: Theme.comp.button.baseDefaultContainerGap
            readonly property string labelFontFamily: Theme.comp.button.baseDefaultLabelFontFamily
            readonly property real labelFontSize: Theme.comp.button.baseDefaultLabelFontSize
            readonly property real labelFontWeight: Theme.comp.button.baseDefaultLabelFontWeight
            readonly property real labelLineHeight: Theme.comp.button.baseDefaultLabelLineHeight
            readonly property real paddingHorizontal: Theme.comp.button.baseDefaultContainerPaddingHorizontal
            readonly property real paddingVertical: Theme.comp.button.baseDefaultContainerPaddingVertical
        }
        readonly property QtObject smallValues: QtObject {
            readonly property real containerHeight: Theme.comp.button.baseSmallContainerHeight
            readonly property real gap: Theme.comp.button.baseSmallContainerGap
            readonly property string labelFontFamily: Theme.comp.button.baseSmallLabelFontFamily
            readonly property real labelFontSize: Theme.comp.button.baseSmallLabelFontSize
            readonly property real labelFontWeight: Theme.comp.button.baseSmallLabelFontWeight
            readonly property real labelLineHeight: Theme.comp.button.baseSmallLabelLineHeight
            readonly property real paddingHorizontal: Theme.comp.button.baseSmallContainerPaddingHorizontal
            readonly property real paddingVertical: Theme.comp.button.baseSmallContainerPaddingVertical
        }
        readonly property QtObject tokens: root.small ? smallValues : defaultValues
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
                visible: root.iconSource.toString() !== ""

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
