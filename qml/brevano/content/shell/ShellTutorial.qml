pragma Singleton
import QtQuick

// The first-time tutorial and the guided tour as the screens see them; the main window's guided
// tour does the work of the functions.
QtObject {
    objectName: "shellTutorial"

    // The object that does the work of the functions: the main window, or a test's stand-in.
    property var window: null

    // The onboarding is in progress (the main window binds it to the controller's), and a
    // tutorial step is showing now.
    property bool isTutorialStarted: false
    property bool isTutorialRunning: false
    // The guided tour's welcome card is up (the main window binds it to the tour's loader).
    property bool isGuidedTourModalShown: false
    // The completion dialog of the first-time flow is due, or waits for routes to be applied.
    property bool shouldShowFtueCompletionModal: false
    property bool pendingFtueCompletionModalAfterApplySuccess: false

    function startTutorial(origin) {
        if (window)
            window.startTutorial.apply(window, arguments)
    }
    function openGuidedTourModal() {
        if (window)
            window.openGuidedTourModal()
    }
    function shouldAutoShowGuidedTourModal() {
        return !!window && window.shouldAutoShowGuidedTourModal() === true
    }
}
