import QtQuick

// An icon drawn in its own colours, or wholly in `color`; rasterised at the size it is shown at.
Item {
    id: root

    property color color: "transparent"
    property url source
    property size sourceSize: Qt.size(0, 0)
    readonly property size effectiveSourceSize: sourceSize.width > 0 && sourceSize.height > 0
        ? sourceSize
        : (width > 0 && height > 0 ? Qt.size(width, height) : Qt.size(0, 0))

    implicitWidth: mask.implicitWidth
    implicitHeight: mask.implicitHeight

    QtObject {
        id: impl
        // Only transparent black itself means "no tint": a clear white still tints.
        readonly property bool tinted: !Qt.colorEqual(root.color, Qt.rgba(0, 0, 0, 0))
    }

    Image {
        id: mask
        objectName: "coloredSvgImage"
        anchors.centerIn: parent
        mipmap: true
        smooth: true
        source: root.source
        sourceSize.width: root.effectiveSourceSize.width
        sourceSize.height: root.effectiveSourceSize.height
        visible: !impl.tinted
    }

    Image {
        id: colorMask
        anchors.centerIn: parent
        mipmap: true
        smooth: true
        source: root.source
        sourceSize.width: root.effectiveSourceSize.width
        sourceSize.height: root.effectiveSourceSize.height
        visible: false
    }

    BVTint {
        objectName: "coloredSvgTint"
        anchors.fill: colorMask
        source: colorMask
        color: root.color
        visible: impl.tinted
    }
}
