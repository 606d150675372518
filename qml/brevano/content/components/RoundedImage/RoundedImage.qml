import QtQuick

// A picture cut to rounded corners by one shader that reads the picture's own texture: no
// offscreen copy of the picture or of a mask, each of which holds a colour and a depth-stencil
// buffer of the item's size. Drawn as an Image of the same fill mode draws it (Stretch, or
// PreserveAspectCrop centred).
Item {
    id: root
    objectName: "roundedImage"

    property alias source: picture.source
    property alias sourceSize: picture.sourceSize
    property alias fillMode: picture.fillMode
    property alias asynchronous: picture.asynchronous
    readonly property alias status: picture.status
    property real radius: 0

    Image {
        id: picture
        objectName: "roundedImagePicture"
        anchors.fill: parent
        visible: false
    }

    ShaderEffect {
        id: effect
        objectName: "roundedImageEffect"
        anchors.fill: parent
        visible: picture.status === Image.Ready

        readonly property var source: picture
        // What of the picture a cropping Image shows, in whole pixels rounded as the Image rounds
        // them: the middle part of the item's proportions.
        readonly property rect shown: {
            const pictureWidth = picture.implicitWidth
            const pictureHeight = picture.implicitHeight
            if (picture.fillMode !== Image.PreserveAspectCrop || pictureWidth <= 0 || pictureHeight <= 0)
                return Qt.rect(0, 0, 1, 1)
            const widthScale = width / pictureWidth
            const heightScale = height / pictureHeight
            if (widthScale > heightScale) {
                const rows = Math.trunc((heightScale / widthScale) * pictureHeight)
                return Qt.rect(0, Math.ceil((pictureHeight - rows) / 2) / pictureHeight, 1, rows / pictureHeight)
            }
            const columns = Math.trunc((widthScale / heightScale) * pictureWidth)
            return Qt.rect(Math.ceil((pictureWidth - columns) / 2) / pictureWidth, 0, columns / pictureWidth, 1)
        }
        readonly property size size: Qt.size(width, height)
        readonly property real radius: Math.max(0, Math.min(root.radius, width / 2, height / 2))

        fragmentShader: "qrc:/qt/qml/brevano/shaders/roundedimage.frag.qsb"
    }
}
