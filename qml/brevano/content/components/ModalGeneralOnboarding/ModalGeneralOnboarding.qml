pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import brevano
import Brevano.LayeringSystem
import "../../LocationHelper.js" as LocationHelper

// The first-run onboarding: three full-window pages (a welcome with the language chooser, the
// games catalogue, and a survey of what brought the user here), shown before the login view on
// every start until the user finishes it with "Login". Finishing stores the survey and the state
// `SurveyDone` (the first sign-in reports and clears them); "Create account" stores the survey
// and the flag, opens the registration page and closes for this run only. Either way it asks its
// host to end it (`closeRequested`).
Rectangle {
    id: root
    objectName: "modalGeneralOnboarding"

    signal closeRequested()

    color: "transparent"
    clip: true
    anchors.fill: parent

    // The page shown, in the log with the window (what a start-up measurement checks it timed).
    Component.onCompleted: console.info("[Onboarding] page " + (onboardingStackLayout.currentIndex + 1) + " of 3 in "
                                        + Window.window)

    // The six answers as one compact JSON object, members in a fixed order.
    function saveSurveyData() {
        AppController.generalOnboardingSurvey = JSON.stringify({
            lowFPS: lowFPSButton.checked,
            optimizeServerRoutes: optimizeServerRoutesButton.checked,
            slowPerformance: slowPerformanceButton.checked,
            highPing: highPingButton.checked,
            lowestLatency: lowestLatencyButton.checked,
            unstableConnection: unstableConnectionButton.checked
        })
    }

    QtObject {
        id: impl

        // The service's web site; the registration page carries only the campaign tags.
        readonly property string siteUrl: ServiceLinks.webSite
        readonly property string registrationUrl: ServiceLinks.campaignPage("/register", "Login", "onboarding_register")
        readonly property string language: AppController.applicationLanguage

        function next() {
            if (onboardingStackLayout.currentIndex < 2) {
                onboardingStackLayout.currentIndex += 1
                return
            }
            root.saveSurveyData()
            AppController.generalOnboardingState = AppController.SurveyDone
            root.closeRequested()
        }

        function createAccount() {
            root.saveSurveyData()
            AppController.generalOnboardingCreateAccountClicked = true
            AppController.openUrl(registrationUrl)
            root.closeRequested()
        }
    }

    StackLayout {
        id: onboardingStackLayout
        objectName: "onboardingStackLayout"
        anchors.fill: parent
        clip: true
        currentIndex: 0

        Image {
            id: firstPageRoot
            objectName: "firstPageRoot"
            // Decoded on a worker thread from early in the start (the first frame's one large picture).
            source: "image://preloaded/generalOnboarding/firstPage.png"
            layer.enabled: true
            layer.effect: OpacityMaskComponent {
                maskSource: Rectangle {
                    width: firstPageRoot.width
                    height: firstPageRoot.height
                    radius: ShellWindow.radiusWindow
                }
            }

            Brevano_ComboBox {
                id: languageComboBox
                objectName: "languageComboBox"
                // The box's own first selection while it is made never writes the language.
                width: 213
                height: 48
                anchors { left: parent.left; top: parent.top; leftMargin: 100 * ShellWindow.resizeAspectRatio
                          topMargin: 60 * ShellWindow.resizeAspectRatio }
                backgroundColor: Theme.background
                iconText: "\uf1ab"
                model: LocationHelper.getLanguages()
                textRole: "description"
                valueRole: "acronym"
                selectedId: AppController.applicationLanguage
                onIdActivated: id => {
                    if (id === AppController.applicationLanguage)
                        return
                    AppController.applicationLanguage = id
                    // Translated after the change, so it reads in the language just chosen; a refused
                    // switch says so, and the box goes on showing the language in force.
                    if (AppController.applicationLanguage === id) {
                        Snackbar.show("onboarding-language-changed", Snackbar.success, qsTr("Language changed"), "")
                        return
                    }
                    Snackbar.show("onboarding-language-error", Snackbar.warning, qsTr("Something went wrong!"),
                                  qsTr("The language could not be changed. Try again or contact support."))
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                spacing: 0

                Row {
                    Layout.alignment: Qt.AlignCenter
                    Text {
                        objectName: "titleYour"
                        text: qsTr("YOUR ")
                        color: Theme.textPrimary
                        font.family: Theme.fontDisplay
                        font.weight: 200
                        font.pixelSize: 34 * ShellWindow.resizeAspectRatio
                    }
                    Text {
                        objectName: "titleGameplay"
                        text: qsTr("GAMEPLAY")
                        color: Theme.textPrimary
                        font.family: Theme.fontDisplay
                        font.weight: 700
                        font.pixelSize: 34 * ShellWindow.resizeAspectRatio
                    }
                    Text {
                        objectName: "titleExperience"
                        text: qsTr(" EXPERIENCE")
                        color: Theme.textPrimary
                        font.family: Theme.fontDisplay
                        font.weight: 200
                        font.pixelSize: 34 * ShellWindow.resizeAspectRatio
                    }
                }
                Text {
                    objectName: "titleOptimized"
                    text: qsTr("OPTIMIZED")
                    color: Theme.textPrimary
                    font.family: Theme.fontDisplay
                    font.weight: 400
                    font.pixelSize: (impl.language === "ru_RU" ? 70 : 120) * ShellWindow.resizeAspectRatio
                    Layout.alignment: Qt.AlignCenter
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56 * ShellWindow.resizeAspectRatio
                }
                Text {
                    text: qsTr("Our <b>AI-optimized technology</b> ensures a stable connection.")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.weight: 400
                    font.pixelSize: Theme.fontSizeHeadline * ShellWindow.resizeAspectRatio
                    Layout.alignment: Qt.AlignCenter
                }
            }

            Image {
                source: "qrc:/qt/qml/brevano/content/assets/images/logo-brevano.png"
                width: 158 * ShellWindow.resizeAspectRatio
                height: 36 * ShellWindow.resizeAspectRatio
                anchors { bottom: parent.bottom; left: parent.left; bottomMargin: 83 * ShellWindow.resizeAspectRatio
                          leftMargin: 91 * ShellWindow.resizeAspectRatio }
            }
        }

        Image {
            id: secondPageRoot
            objectName: "secondPageRoot"
            // The pages after the first are decoded off the GUI thread, while the first is read.
            asynchronous: true
            source: "qrc:/qt/qml/brevano/content/assets/images/generalOnboarding/secondPage.png"
            clip: true
            layer.enabled: true
            layer.effect: OpacityMaskComponent {
                maskSource: Rectangle {
                    width: secondPageRoot.width
                    height: secondPageRoot.height
                    radius: ShellWindow.radiusWindow
                }
            }

            ColumnLayout {
                anchors { left: parent.left; top: parent.top; leftMargin: 91 * ShellWindow.resizeAspectRatio
                          topMargin: 165.75 * ShellWindow.resizeAspectRatio }
                spacing: 0

                Text {
                    objectName: "secondTitle"
                    text: qsTr("IT'S TIME TO TAKE YOUR\nCONNECTION TO THE")
                    color: Theme.textPrimary
                    font.family: Theme.fontDisplay
                    font.weight: 200
                    font.pixelSize: 36 * ShellWindow.resizeAspectRatio
                }
                Text {
                    objectName: "titleNextLevel"
                    text: qsTr("NEXT LEVEL!")
                    color: Theme.textPrimary
                    font.family: Theme.fontDisplay
                    font.weight: 700
                    font.pixelSize: 36 * ShellWindow.resizeAspectRatio
                }
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 56 * ShellWindow.resizeAspectRatio
                }
                Text {
                    text: qsTr("There are <b>more than 2000 titles</b> for you <br>to play online with <b>quality</b> and<br>connection <b>speed</b>.")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.weight: 400
                    font.pixelSize: Theme.fontSizeHeadline * ShellWindow.resizeAspectRatio
                }
            }
        }

        Image {
            id: thirdPageRoot
            objectName: "thirdPageRoot"
            asynchronous: true
            source: "qrc:/qt/qml/brevano/content/assets/images/generalOnboarding/thirdPage.png"
            clip: true
            layer.enabled: true
            layer.effect: OpacityMaskComponent {
                maskSource: Rectangle {
                    width: thirdPageRoot.width
                    height: thirdPageRoot.height
                    radius: ShellWindow.radiusWindow
                }
            }

            Text {
                text: qsTr("WHY DID YOU PICK US TO LEVEL UP<br> YOUR GAMING <b>EXPERIENCE?</b>")
                color: Theme.textPrimary
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.fontDisplay
                font.weight: 400
                font.pixelSize: 36 * ShellWindow.resizeAspectRatio
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top
                          topMargin: 165.75 * ShellWindow.resizeAspectRatio }
            }
            GridLayout {
                objectName: "surveyGrid"
                columns: 3
                width: 1024 * ShellWindow.resizeAspectRatio
                height: 176 * ShellWindow.resizeAspectRatio
                columnSpacing: 32 * ShellWindow.resizeAspectRatio
                rowSpacing: 32 * ShellWindow.resizeAspectRatio
                anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom
                          bottomMargin: 314.5 * ShellWindow.resizeAspectRatio }

                ButtonPickupSelection {
                    id: lowFPSButton
                    objectName: "lowFPSButton"
                    buttonText: qsTr("Low FPS, laggy gameplay")
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                ButtonPickupSelection {
                    id: optimizeServerRoutesButton
                    objectName: "optimizeServerRoutesButton"
                    buttonText: qsTr("Can't optimize server routes")
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                ButtonPickupSelection {
                    id: slowPerformanceButton
                    objectName: "slowPerformanceButton"
                    buttonText: qsTr("System slowing down performance")
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                ButtonPickupSelection {
                    id: highPingButton
                    objectName: "highPingButton"
                    buttonText: qsTr("High ping, slow response")
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                ButtonPickupSelection {
                    id: lowestLatencyButton
                    objectName: "lowestLatencyButton"
                    buttonText: qsTr("Hard to pick lowest latency server")
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                ButtonPickupSelection {
                    id: unstableConnectionButton
                    objectName: "unstableConnectionButton"
                    buttonText: qsTr("Unstable connection or fluctuations")
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
            }
        }
    }

    // The page indicator: one bar per page, the current one red; a click shows its page.
    RowLayout {
        objectName: "pageIndicator"
        spacing: 14
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 83 * ShellWindow.resizeAspectRatio }

        Repeater {
            model: 3
            Button {
                id: pageBar
                required property int index
                objectName: "pageBar" + index
                Layout.preferredWidth: 62 * ShellWindow.resizeAspectRatio
                Layout.preferredHeight: 4 * ShellWindow.resizeAspectRatio
                background: Rectangle {
                    radius: 1
                    color: onboardingStackLayout.currentIndex === pageBar.index ? Theme.brand : Theme.textPrimary
                }
                onClicked: onboardingStackLayout.currentIndex = pageBar.index
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
            }
        }
    }

    RowLayout {
        objectName: "actionRow"
        layoutDirection: Qt.RightToLeft
        height: 66 * ShellWindow.resizeAspectRatio
        spacing: 24 * ShellWindow.resizeAspectRatio
        anchors { bottom: parent.bottom; right: parent.right; bottomMargin: 83 * ShellWindow.resizeAspectRatio
                  rightMargin: 91 * ShellWindow.resizeAspectRatio }

        Button {
            id: nextPageButton
            objectName: "nextPageButton"
            // The label, the gap and the glyph, and the margins.
            Layout.preferredWidth: contentItem.implicitWidth + 42 * ShellWindow.resizeAspectRatio
            Layout.fillHeight: true
            background: Rectangle {
                radius: 4
                color: Theme.brand
                border.color: Theme.border
            }
            contentItem: Row {
                spacing: 20 * ShellWindow.resizeAspectRatio
                anchors.fill: parent
                anchors.leftMargin: 21 * ShellWindow.resizeAspectRatio

                Text {
                    objectName: "nextPageButtonText"
                    text: onboardingStackLayout.currentIndex === 2 ? qsTr("Login") : qsTr("Next")
                    color: Theme.textPrimary
                    font.family: Theme.fontBody
                    font.weight: 700
                    font.pixelSize: Theme.fontSizeHeadline * ShellWindow.resizeAspectRatio
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "nextPageButtonIcon"
                    text: IconGlyphs.glyph(onboardingStackLayout.currentIndex === 2 ? "\uf090" : "\uf061")
                    color: Theme.textPrimary
                    font.family: IconFonts.fontAwesome
                    // The solid glyphs live in the family's heaviest face.
                    font.weight: Font.Black
                    font.pixelSize: Theme.fontSizeHeadline * ShellWindow.resizeAspectRatio
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: impl.next()
        }

        Button {
            id: createAccountButton
            objectName: "createAccountButton"
            visible: onboardingStackLayout.currentIndex === 2
            background: null
            // The label, the gap and the glyph, and the margins.
            Layout.preferredWidth: contentItem.implicitWidth + 42 * ShellWindow.resizeAspectRatio
            Layout.fillHeight: true
            contentItem: Item {
                implicitWidth: children[0].implicitWidth
                Row {
                    spacing: 20 * ShellWindow.resizeAspectRatio
                    anchors.centerIn: parent

                    Text {
                        objectName: "createAccountButtonText"
                        text: qsTr("Create account")
                        color: Theme.textPrimary
                        font.family: Theme.fontBody
                        font.weight: 700
                        font.pixelSize: Theme.fontSizeHeadline * ShellWindow.resizeAspectRatio
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: IconGlyphs.glyph("\uf08e")
                        color: Theme.textPrimary
                        font.family: IconFonts.fontAwesome
                        font.weight: Font.Black
                        font.pixelSize: Theme.fontSizeHeadline * ShellWindow.resizeAspectRatio
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            HoverHandler {
                cursorShape: Qt.PointingHandCursor
            }
            onClicked: impl.createAccount()
        }
    }

    // Drags the frameless window; a click only takes the focus.
    MouseArea {
        objectName: "dragBand"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 70 * ShellWindow.resizeAspectRatio
        onClicked: forceActiveFocus()

        DragHandler {
            id: dragMainWindow
            onActiveChanged: {
                if (active)
                    ShellWindow.window.startSystemMove()
            }
        }
    }

    WindowButtons {
        id: actionButtons
        objectName: "actionButtons"
        anchors { top: parent.top; right: parent.right; topMargin: 26 * ShellWindow.resizeAspectRatio; rightMargin: 15 }
    }
}
