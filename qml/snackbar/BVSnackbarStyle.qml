import QtQuick
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano

// The look and timing of every snackbar: a dark card with the kind's icon, title, support text,
// an optional call to action, a close cross, and a bar that fills while the auto-hide time runs
// out. When the bar is full the style asks to be closed.
BVSnackbarStyleBase {
    id: root
    objectName: "snackbarStyle"

    implicitWidth: 313
    implicitHeight: content.implicitHeight

    function resetTimer() {
        if (impl.autoHideTimeout > 0)
            progressAnim.restart()
        root.setClosingFlag(false)
    }

    onEntryChanged: {
        if (!root.entry)
            return
        for (const name of ["name", "title", "supportText", "ctaText", "type", "iconVisible",
                            "closeButtonVisible", "progressBarVisible", "autoHideTimeout"])
            root.getEntryProperty(name)
    }

    QtObject {
        id: impl

        readonly property int autoHideTimeout: impl.given(root.getEntryProperty("autoHideTimeout"), -1)

        function given(value, otherwise) {
            return value === null || value === undefined ? otherwise : value
        }

        function colorScheme(snackbarType) {
            const icons = "qrc:/qt/qml/brevano/content/assets/images/icons/"
            if (snackbarType === BVSnackbarEntry.Type.Success)
                return { iconSource: icons + "circle-check.svg", progressColor: Theme.success }
            if (snackbarType === BVSnackbarEntry.Type.Info)
                return { iconSource: icons + "circle-exlamation-nebula.svg", progressColor: Theme.info }
            if (snackbarType === BVSnackbarEntry.Type.Warning)
                return { iconSource: icons + "circle-exclamation.svg", progressColor: Theme.error }
            return { iconSource: "", progressColor: "transparent" }
        }
    }

    Rectangle {
        objectName: "snackbarCard"
        anchors.fill: parent
        color: Theme.surfaceCard
        radius: 4
    }

    ColumnLayout {
        id: content
        width: root.width

        RowLayout {
            objectName: "snackbarMainRow"
            spacing: 8
            Layout.margins: 12
            Layout.fillWidth: true
            Layout.preferredHeight: textColumn.implicitHeight

            Item {
                objectName: "snackbarIconSlot"
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                Layout.alignment: Qt.AlignVCenter | Qt.AlignTop
                visible: icon.visible

                Image {
                    id: icon
                    objectName: "snackbarIcon"
                    anchors.centerIn: parent
                    source: impl.colorScheme(impl.given(root.getEntryProperty("type"),
                                                        BVSnackbarEntry.Type.Success)).iconSource
                    visible: String(source) !== "" && impl.given(root.getEntryProperty("iconVisible"), true)
                }
            }

            ColumnLayout {
                id: textColumn
                objectName: "snackbarTextColumn"
                spacing: 4
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight

                Text {
                    objectName: "snackbarTitle"
                    text: impl.given(root.getEntryProperty("title"), "")
                    textFormat: Text.PlainText
                    color: Theme.textPrimary
                    font { family: Theme.fontBody; pixelSize: Theme.fontSizeBody; weight: 500 }
                    maximumLineCount: 1
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                }

                Text {
                    id: supportTextItem
                    objectName: "supportTextItem"
                    text: impl.given(root.getEntryProperty("supportText"), "")
                    textFormat: Text.PlainText
                    color: Theme.textSecondary
                    font { family: Theme.fontBody; pixelSize: Theme.fontSizeCaption; weight: 500 }
                    // Room for a whole sentence of the card's width: two lines cut a plain one.
                    maximumLineCount: 4
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    Layout.fillWidth: true
                    Layout.preferredHeight: implicitHeight
                }

                Item {
                    objectName: "snackbarCtaRow"
                    Layout.preferredHeight: 16
                    Layout.fillWidth: true
                    visible: ctaText.text !== ""

                    Text {
                        id: ctaText
                        objectName: "ctaText"
                        anchors.fill: parent
                        text: impl.given(root.getEntryProperty("ctaText"), "")
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font { family: Theme.fontBody; pixelSize: Theme.fontSizeCaption; weight: 500 }
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }

                    Rectangle {
                        objectName: "ctaUnderline"
                        height: 1
                        width: ctaText.contentWidth
                        color: ctaText.color
                        anchors.bottom: ctaText.bottom
                    }

                    MouseArea {
                        id: ctaTextMs
                        objectName: "ctaTextMs"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (root.entry && typeof root.entry.ctaClickHandler === "function")
                                root.entry.ctaClickHandler()
                        }
                    }
                }
            }

            Item {
                objectName: "snackbarCloseButton"
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                Layout.alignment: Qt.AlignVCenter | Qt.AlignTop
                visible: impl.given(root.getEntryProperty("closeButtonVisible"), true)

                Image {
                    id: xmarkMask
                    objectName: "xmarkMask"
                    anchors.centerIn: parent
                    visible: false
                    source: "qrc:/qt/qml/brevano/content/assets/images/icons/xmark-24x24-white.svg"
                    sourceSize.width: 24
                    sourceSize.height: 24
                }

                CompatColorize {
                    objectName: "xmarkColorize"
                    anchors.fill: xmarkMask
                    source: xmarkMask
                    colorization: 1
                    colorizationColor: closeHover.hovered ? Theme.textPrimary : Theme.textSecondary
                }

                HoverHandler { id: closeHover }

                MouseArea {
                    objectName: "snackbarCloseArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        if (root.entry)
                            root.entry.closeButtonClickHandler()
                        else
                            root.close({})
                    }
                }
            }
        }

        Item {
            id: progressTrack
            objectName: "snackbarProgressTrack"
            height: 4
            Layout.preferredHeight: 4
            Layout.fillWidth: true
            visible: impl.given(root.getEntryProperty("progressBarVisible"), true) && impl.autoHideTimeout > 0

            CornerRectangle {
                objectName: "snackbarProgressFill"
                height: progressTrack.height
                width: impl.autoHideTimeout > 0 ? progressAnim.value / impl.autoHideTimeout * progressTrack.width : 0
                color: impl.colorScheme(impl.given(root.getEntryProperty("type"), -1)).progressColor
                radius: 0
                bottomLeftRadius: 6
            }
        }
    }

    NumberAnimation {
        id: progressAnim
        objectName: "snackbarProgressAnim"

        property real value: 0

        target: progressAnim
        property: "value"
        from: 0
        to: impl.autoHideTimeout
        duration: impl.autoHideTimeout > 0 ? impl.autoHideTimeout : 0
        easing.type: Easing.Linear
        running: impl.autoHideTimeout > 0 && !root.closing
        onFinished: root.close({})
    }

    Connections {
        target: root
        function onClosingChanged() {
            if (root.closing)
                progressAnim.stop()
        }
    }
}
