import QtQuick
import QtQuick.Layouts
import Brevano.LayeringSystem
import brevano
import "../../LocationHelper.js" as LocationHelper

// The General Settings page's first card: the interface language and the window size. Each pick
// is stored through `AppController` and confirmed only once the stored value is the one picked.
Rectangle {
    objectName: "preferencesCard"
    radius: 8
    color: Theme.surfacePanel

    RowLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 16

        Text {
            text: qsTr("Preferences")
            color: Theme.textPrimary
            font.family: Theme.fontBody
            font.pixelSize: Theme.fontSizeSubtitle
            font.weight: 600
            horizontalAlignment: Text.AlignLeft
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
        }

        Brevano_ComboBox {
            id: languageComboBox
            objectName: "languageComboBox"

            width: 213
            height: 48
            Layout.preferredWidth: 213
            Layout.preferredHeight: 48
            Layout.alignment: Qt.AlignVCenter
            iconText: "\uf1ab"
            textColor: Theme.textPrimary
            model: LocationHelper.getLanguages()
            textRole: "description"
            valueRole: "acronym"
            selectedId: AppController.applicationLanguage

            // Only a pick switches the language; loading the page confirms nothing.
            // "Language changed" only once the language is the one picked; a refused
            // switch says so, and the box goes on showing the language in force.
            onIdActivated: id => {
                if (id === AppController.applicationLanguage)
                    return
                AppController.applicationLanguage = id
                if (AppController.applicationLanguage === id) {
                    Snackbar.show("settings-language-changed", Snackbar.success, qsTr("Language changed"), "")
                    return
                }
                Snackbar.show("settings-language-error", Snackbar.warning, qsTr("Something went wrong!"),
                              qsTr("The language could not be changed. Try again or contact support."))
            }
        }

        Rectangle {
            color: Theme.surfaceHover
            Layout.preferredWidth: 1
            Layout.preferredHeight: 22
            Layout.alignment: Qt.AlignVCenter
        }

        Brevano_ComboBox {
            id: windowSizeComboBox
            objectName: "windowSizeComboBox"

            width: 182
            height: 48
            Layout.preferredWidth: 182
            Layout.preferredHeight: 48
            Layout.alignment: Qt.AlignVCenter
            iconText: "\uf854"
            textColor: Theme.textPrimary
            textRole: "description"
            valueRole: "label"
            showValueInButton: true
            customSpacing: 3
            model: [
                { id: 0, label: "1440 x 810", description: qsTr("Max. (1440 x 810)") },
                // The small window's whole pixels: 1080 x 607.5 draws 607 rows.
                { id: 1, label: "1080 x 607", description: qsTr("Min. (1080 x 607)") }
            ]

            function syncWithSetting() {
                if (currentIndex !== AppController.applicationWindowSize)
                    currentIndex = AppController.applicationWindowSize
            }
            Component.onCompleted: syncWithSetting()
            onModelChanged: syncWithSetting()
            onWidthChanged: syncWithSetting()
            // Also the size already shown: the user asked for it. Applied and confirmed
            // once stored; a size the store refused is said, and the box shows the stored one.
            onActivated: index => {
                AppController.applicationWindowSize = index
                if (AppController.applicationWindowSize !== index) {
                    syncWithSetting()
                    Snackbar.show("settings-window-size-error", Snackbar.warning,
                                  qsTr("Window size not changed"),
                                  qsTr("The size could not be saved. Please try again."))
                    return
                }
                ShellWindow.resizeAspectRatio = index === 0 ? 1 : 0.75
                Snackbar.show("settings-window-size-changed", Snackbar.success, qsTr("Window Size changed"), "")
                ShellWindow.sendScreenResolutionEvent(TrackReasons.SETTINGS_RESOLUTION_CONFIG)
            }
        }
    }
}
