import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import QtQuick.Templates as T
import brevano

// Offers a new user the guided tutorial. "Start" hands over to the main window's startTutorial,
// "Skip tutorial" marks the onboarding completed (the proxy starts as after a finished
// tutorial), the cross forgets the onboarding record so the offer can come again. Lives in the
// Home page's loader `ftueStartModal` and opens itself when made; the page unloads it when it
// closes, and judges its banners again after a skip.
Dialog {
    id: optimizeGameModal
    objectName: "ftueStartModal"

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    visible: false
    width: 615 * ShellWindow.resizeAspectRatio

    T.Overlay.modal: Rectangle {
        color: Theme.scrimModal
        radius: 20
    }

    background: Rectangle {
        color: Theme.surfacePanel
        radius: 8
        border.color: Theme.surfaceCard
    }

    // "Skip tutorial" completed the onboarding.
    signal tutorialSkipped()

    Component.onCompleted: open()

    ColumnLayout {
        objectName: "ftueStartModalColumn"
        anchors.fill: parent
        anchors.margins: 10

        RowLayout {
            id: headerIcons
            spacing: 0
            Layout.topMargin: 0
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter

            Item {
                Layout.fillWidth: true
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                id: closeButton
                objectName: "closeButton"
                text: "\uf00d"
                font.family: IconFonts.fontAwesome
                // The family's normal weight is its regular face, which lacks the solid glyphs.
                font.weight: Font.Black
                font.pixelSize: Math.max(22 * ShellWindow.resizeAspectRatio, 18)
                color: closeMouseArea.containsMouse ? Theme.accent : Theme.textPrimary
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter

                MouseArea {
                    id: closeMouseArea
                    objectName: "closeMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        optimizeGameModal.close()
                        // Only the run in progress is dropped: a finished onboarding stays finished.
                        OnBoardingController.step = 0
                        OnBoardingController.isOnboardingInProgress = false
                    }
                }
            }
        }

        Image {
            id: header
            objectName: "header"
            source: "../../assets/images/start-tutorial-modal.png"
            horizontalAlignment: Image.AlignHCenter
            Layout.topMargin: 5
            Layout.fillWidth: true
            Layout.preferredHeight: 215 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignHCenter

            Text {
                objectName: "headline"
                font.family: Theme.fontBody
                text: qsTr("Learn how to set up a game.")
                color: Theme.textBright
                font.weight: 700
                font.pixelSize: Math.max(30 * ShellWindow.resizeAspectRatio, 28)
                wrapMode: Text.WordWrap
                // Two lines in the picture's left half rather than three in a third of it.
                width: 300 * ShellWindow.resizeAspectRatio
                anchors.left: parent.left
                anchors.leftMargin: 20
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        Warning {
            id: dynamicWarning1
            objectName: "dynamicWarning1"
            messageText: qsTr("This is a route configuration simulation. After completing the tutorial, follow the instructions to set up your game.")
            textColor: Theme.textSecondary
            backgroundColor: "transparent"
            borderColor: Theme.surfaceHighlight
            borderRadius: 10
            iconSource: "\uf06a"
            iconWidth: 24 * ShellWindow.resizeAspectRatio
            iconHeight: 24 * ShellWindow.resizeAspectRatio
            fontSize: Math.max(14 * ShellWindow.resizeAspectRatio, 12)
            Layout.topMargin: 15
            Layout.preferredWidth: parent.width
            Layout.preferredHeight: 70 * ShellWindow.resizeAspectRatio
            Layout.alignment: Qt.AlignHCenter
        }

        RowLayout {
            id: footer
            objectName: "footer"
            Layout.topMargin: 10 * ShellWindow.resizeAspectRatio
            Layout.bottomMargin: 20 * ShellWindow.resizeAspectRatio
            Layout.preferredHeight: 44
            Layout.preferredWidth: optimizeGameModal.width

            Button {
                id: seeLaterButton
                objectName: "seeLaterButton"
                // The welcome card's button size and label: the two cards follow one another.
                Layout.preferredWidth: seeLaterText.width + 28
                Layout.preferredHeight: 44
                background: Rectangle {
                    color: "transparent"
                    radius: 4
                    border.color: Theme.surfaceHighlight
                }
                // Over the background rather than in it, so that its parts can be named.
                Text {
                    id: seeLaterText
                    objectName: "seeLaterText"
                    font.family: Theme.fontBody
                    text: qsTr("Skip tutorial")
                    color: Theme.textTertiary
                    font.weight: 600
                    font.pixelSize: Theme.fontSizeBody
                    width: contentWidth
                    anchors.centerIn: parent
                }
                MouseArea {
                    objectName: "seeLaterMouseArea"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        OnBoardingController.isOnboardingCompleted = true
                        ShellTutorial.isTutorialRunning = false
                        OnBoardingController.isOnboardingInProgress = false
                        if (!AppController.proxyRunning)
                            AppController.startProxy()
                        // Before the close, which unloads the modal.
                        optimizeGameModal.tutorialSkipped()
                        optimizeGameModal.close()
                    }
                }
            }

            Button {
                id: startButton
                objectName: "startButton"
                Layout.alignment: Qt.AlignRight
                Layout.preferredWidth: buttonRow.width + 28
                Layout.preferredHeight: 44
                background: Rectangle {
                    objectName: "startButtonBackground"
                    radius: 4
                    color: startMouseArea.containsMouse ? Theme.accent : "#C42121"
                }
                // Over the background rather than in it, so that its parts can be named.
                Row {
                    id: buttonRow
                    spacing: 0
                    anchors.centerIn: parent
                    width: startText.width + nextArrow.width

                    Text {
                        id: startText
                        objectName: "startText"
                        font.family: Theme.fontBody
                        text: qsTr("Start")
                        color: Theme.textPrimary
                        leftPadding: 5
                        font.weight: 600
                        font.pixelSize: Theme.fontSizeBody
                        width: contentWidth + leftPadding
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: nextArrow
                        objectName: "nextArrow"
                        text: "\uf061"
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        color: Theme.textPrimary
                        leftPadding: 10
                        font.pixelSize: Math.max(Theme.fontSizeBodyLarge * ShellWindow.resizeAspectRatio, 14)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    id: startMouseArea
                    objectName: "startMouseArea"
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        ShellTutorial.startTutorial()
                        optimizeGameModal.close()
                    }
                }
            }
        }
    }
}
