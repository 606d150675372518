import QtQuick
import brevano
import Brevano.LayeringSystem

// The main window's keyboard shortcuts, for testing and operation; all of them only with the
// command-line option "enable-shortcuts", since the survey one can end in quitting the program.
Item {
    id: shortcuts

    readonly property bool enabledByOption: AppController.isShortcutsEnabled()
    // Ctrl+L walks these; every language the program ships is in the cycle.
    readonly property var languages: ["en_US", "pt_BR", "es_ES", "ru_RU", "zh_CN", "zh_TW", "vi_VN", "ar_SA"]

    // Ctrl+O: the in-game overlay is not the main window's; its owner shows or hides it.
    signal hudToggleRequested()

    function toggleSizeMode() {
        if (ShellWindow.resizeAspectRatio === 1) {
            ShellWindow.resizeAspectRatio = 0.75
            AppController.applicationWindowSize = 1
        } else {
            ShellWindow.resizeAspectRatio = 1
            AppController.applicationWindowSize = 0
        }
    }

    function nextLanguage() {
        const current = AppController.applicationLanguage
        const next = languages[(languages.indexOf(current) + 1) % languages.length]
        if (next === current)
            return
        AppController.applicationLanguage = next
        if (AppController.applicationLanguage === next)
            Snackbar.show("language-changed-dev", Snackbar.success, qsTr("Language changed to ") + next, "")
    }

    function forceNpsCloseView() {
        console.log("[NPS] Ctrl+Shift+N fired — forcing NpsCloseView, survey="
                    + (ShellSession.npsCloseSurvey ? ShellSession.npsCloseSurvey.id : "null"))
        if (ShellSession.npsCloseSurvey)
            AppController.npsCloseModalRequested()
        else
            Snackbar.show("nps-close-forced-nosurvey", Snackbar.warning, "NPS close view: no survey loaded yet", "")
    }

    Shortcut {
        objectName: "sizeModeShortcut"
        sequence: "Ctrl+R"
        enabled: shortcuts.enabledByOption
        onActivated: shortcuts.toggleSizeMode()
    }
    Shortcut {
        objectName: "hudShortcut"
        sequence: "Ctrl+O"
        enabled: shortcuts.enabledByOption
        onActivated: shortcuts.hudToggleRequested()
    }
    Shortcut {
        objectName: "languageShortcut"
        sequence: "Ctrl+L"
        enabled: shortcuts.enabledByOption
        onActivated: shortcuts.nextLanguage()
    }
    Shortcut {
        objectName: "npsCloseShortcut"
        sequence: "Ctrl+Shift+N"
        enabled: shortcuts.enabledByOption
        onActivated: shortcuts.forceNpsCloseView()
    }
}
