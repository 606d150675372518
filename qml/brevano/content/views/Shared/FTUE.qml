import QtQuick
import brevano
import "../../Scripts.js" as Scripts

// The first-time tutorial over the page loader: it walks the pages of FTUESteps, finds each
// step's item by objectName, frames it, dims the rest (FTUEEffect) and shows the step card
// beside it. Pages report what the user did through their `ftueEvent` signal, synchronously; a
// network-map run pauses the tutorial. Made by `pagesLoader.createFTUE` in the main window's
// context (`main`, `pagesLoader`, `settings`, `resizeAspectRatio` by name), it starts itself
// when complete and destroys itself when finished or skipped.
Item {
    id: topItem
    objectName: "ftue"

    readonly property var items: ftueSteps.ftueStepsElements
    property int currentIndex: 0
    property string currentScreenUrl: ""
    property Item currentObject: null
    property int currentRetryAttempt: 0
    property int retryDelay: 200
    // The waits between searches grow by `retryDelay` up to this many times it, then stay there:
    // a target that comes late (a slow page) is still found, without ever longer gaps.
    property int maxRetryFactor: 10
    // The chosen game: the `game` record of the last event that carried one.
    property var actionPayload: ({})
    property int autoNextSeconds: 20
    property int autoNextRemaining: autoNextSeconds
    readonly property bool isStepWithAutoNext: currentIndex === 4
    property bool isPausedByNetworkMap: false
    property bool stepFiveTimerWasRunning: false
    readonly property bool shouldAllowTutorialScroll: !ShellTutorial.isTutorialRunning || isPausedByNetworkMap
            || ShellWindow.pagesLoader.currentPage === "RegionSelection" || ShellWindow.pagesLoader.currentPage === "GamesLibrary"
    property int dialogWidthPadding: 48
    property int dialogContentExtraWidth: 8
    property int dialogMinWidth: 220
    property int dialogMaxWidth: 460
    property int dialogVerticalSpacing: 18
    property int lowResStepFiveYOffset: -24

    // Exposed for whoever drives the tutorial from outside the page (tests, the tour).
    property alias messageDialog: messageDialog
    property alias exitTutorialConfirmationModal: exitTutorialConfirmationModal
    property alias markRectangle: markRectangle

    anchors.fill: parent
    z: parent ? parent.z + 1 : 1

    function currentStep() {
        if (!items || currentIndex < 0 || currentIndex >= items.length)
            return null
        return items[currentIndex]
    }

    function currentStepObjectName() {
        const step = currentStep()
        return step && step.object ? step.object : ""
    }

    function gameData() {
        if (!actionPayload || actionPayload.appId === undefined)
            return null
        return Scripts.gamePageData(actionPayload.appId, actionPayload.gameName, actionPayload.gameIcon,
                                    actionPayload.category)
    }

    function startTutorial() {
        if (!items || items.length === 0) {
            console.warn("FTUE: No tutorial steps available")
            return
        }
        currentIndex = 0
        OnBoardingController.step = 0
        if (typeof ShellWindow.pagesLoader === "undefined" || !ShellWindow.pagesLoader) {
            console.warn("FTUE: pagesLoader not available, retrying...")
            Qt.callLater(startTutorial)
            return
        }
        ShellTutorial.isTutorialRunning = true
        OnBoardingController.isOnboardingInProgress = true
        currentScreenUrl = items[currentIndex].screenUrl
        if (!AppController.proxyRunning)
            AppController.startProxy()
        // Without a game yet, the game is set once one is picked.
        const data = gameData() || {}
        navigateToScreen(currentScreenUrl, data)
        messageDialog.open()
        Qt.callLater(impl.locateAfterStart)
    }

    function advanceToStep(stepIndex) {
        if (stepIndex === 4) {
            stepFiveTimer.interval = autoNextSeconds * 1000
            stepFiveTimer.restart()
        } else {
            stepFiveTimer.stop()
        }
        if (stepIndex === -1) {
            finishTutorial()
            return
        }
        if (stepIndex < 0 || stepIndex >= items.length) {
            console.warn("FTUE: Invalid step index:", stepIndex)
            return
        }
        if (stepIndex === currentIndex) {
            return
        }
        const step = items[stepIndex]
        currentIndex = stepIndex
        OnBoardingController.step = currentIndex
        currentRetryAttempt = 0
        if (step.screenUrl === currentScreenUrl) {
            Qt.callLater(locateCurrentStep)
            return
        }
        currentScreenUrl = step.screenUrl
        const data = gameData() || {}
        const pageName = getPageNameFromScreenUrl(step.screenUrl)
        const stack = ShellWindow.pagesLoader.pageStack
        const n = stack ? stack.length : 0
        const below = n >= 2 ? stack[n - 2] : null
        const belowName = below ? below.pageName : ""
        const belowData = below ? below.data : null
        const sameGame = data.appId === undefined || (!!belowData && belowData.appId === data.appId)
        if (pageName === belowName && sameGame) {
            ShellWindow.pagesLoader.goBack()
        } else {
            navigateToScreen(step.screenUrl, data)
        }
        // The loader's `loaded` starts the search on the new page.
    }

    function handleFtueEvent(event) {
        if (!ShellTutorial.isTutorialRunning || isPausedByNetworkMap || !event)
            return
        if (event.game)
            actionPayload = event.game
        executeStepAction(event.type)
    }

    function executeStepAction(actionName) {
        const step = currentStep()
        if (!step) {
            console.warn("FTUE: No current step")
            return
        }
        if (!step.actions || step.actions.length === 0) {
            return
        }
        for (const action of step.actions) {
            if (action.name === actionName) {
                advanceToStep(action.next)
                return
            }
        }
    }

    function locateCurrentStep() {
        if (!ShellTutorial.isTutorialRunning)
            return
        if (typeof ShellWindow.pagesLoader === "undefined" || !ShellWindow.pagesLoader) {
            retryTimer.start()
            return
        }
        if (!ShellWindow.pagesLoader.item) {
            retryTimer.start()
            return
        }
        const name = currentStepObjectName()
        if (name === "") {
            console.warn("FTUE: No objectName for step", currentIndex)
            return
        }
        const found = findElementByName(ShellWindow.pagesLoader.item, name)
        if (!found) {
            retryTimer.start()
            return
        }
        currentRetryAttempt = 0
        currentObject = found
    }

    // Depth first and pre-order over the visual children; only a shown item counts, so a hidden
    // namesake (a panel of another mode) is never framed.
    function findElementByName(parent, objectName) {
        if (!parent)
            return null
        if (parent.objectName === objectName && parent.visible)
            return parent
        const children = parent.children
        if (!children || children.length === 0)
            return null
        for (let i = 0; i < children.length; ++i) {
            const found = findElementByName(children[i], objectName)
            if (found)
                return found
        }
        return null
    }

    function navigateToScreen(screenUrl, props) {
        ShellWindow.pagesLoader.navigate(normalizeScreenUrl(screenUrl), getPageNameFromScreenUrl(screenUrl), props)
    }

    function normalizeScreenUrl(screenUrl) {
        if (!screenUrl)
            return screenUrl
        const prefix = "../content/"
        return screenUrl.startsWith(prefix) ? screenUrl.substring(prefix.length) : screenUrl
    }

    function getPageNameFromScreenUrl(screenUrl) {
        const url = normalizeScreenUrl(screenUrl) || ""
        const file = url.substring(url.lastIndexOf("/") + 1)
        const dot = file.indexOf(".")
        return dot === -1 ? file : file.substring(0, dot)
    }

    function currentStepText() {
        const step = currentStep()
        if (!step)
            return ""
        const name = actionPayload && actionPayload.gameName ? actionPayload.gameName : qsTr("the app")
        return String(step.text).replace("%1", name)
    }

    function currentStepContent() {
        const step = currentStep()
        if (!step)
            return []
        const content = step.content || []
        const community = GamePageController.communityServers
        if (community && community.length > 0)
            return content
        return content.filter(block => !block || block.tag !== "community")
    }

    function currentStepPosition() {
        const step = currentStep()
        if (!step)
            return "bottom"
        if (currentIndex === 4 && ShellWindow.resizeAspectRatio >= 1)
            return "bottom"
        return step.position ? step.position : "bottom"
    }

    function currentStepDialogWidth() {
        const step = currentStep()
        return step && step.styles && step.styles.width !== undefined ? step.styles.width : 220
    }

    function computeStepDialogWidth() {
        const preferred = currentStepDialogWidth() + dialogWidthPadding
        let natural = 0
        if (messageDialog.contentItem)
            natural = messageDialog.contentItem.implicitWidth + messageDialog.leftPadding + messageDialog.rightPadding
                    + dialogContentExtraWidth
        const w = Math.max(preferred, natural)
        if (currentIndex === 0 && ShellWindow.resizeAspectRatio < 1)
            return 220
        return Math.min(Math.max(w, dialogMinWidth), dialogMaxWidth)
    }

    function computeStepDialogYOffset() {
        return currentIndex === 4 && ShellWindow.resizeAspectRatio < 1 ? lowResStepFiveYOffset : 0
    }

    function suspendForNetworkMap() {
        if (!ShellTutorial.isTutorialRunning || isPausedByNetworkMap)
            return
        isPausedByNetworkMap = true
        stepFiveTimerWasRunning = stepFiveTimer.running
        stepFiveTimer.stop()
        countdownTimer.stop()
        retryTimer.stop()
    }

    function resumeFromNetworkMap() {
        if (!ShellTutorial.isTutorialRunning || !isPausedByNetworkMap)
            return
        isPausedByNetworkMap = false
        impl.savedTarget = currentObject
        currentObject = null
        Qt.callLater(impl.checkPageAfterResume) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
        if (stepFiveTimerWasRunning) {
            stepFiveTimerWasRunning = false
            stepFiveTimer.interval = Math.max(500, autoNextRemaining * 1000)
            stepFiveTimer.start()
            countdownTimer.start()
        }
    }

    function restartTutorial() {
        resetControllerState()
        resetTransientUiState()
        currentIndex = 0
        OnBoardingController.step = 0
        actionPayload = {}
        isPausedByNetworkMap = false
        stepFiveTimerWasRunning = false
        stepFiveTimer.stop()
        currentScreenUrl = items[0].screenUrl
        navigateToScreen(currentScreenUrl, {})
        messageDialog.open()
        Qt.callLater(impl.locateAfterRestart)
    }

    function skipTutorial() {
        TrackManager.track(TrackReasons.APP_GUIDED_TOUR_SKIP_CLICKED, { step_name: currentStepObjectName() })
        resetControllerState()
        ShellTutorial.isTutorialRunning = false
        OnBoardingController.isOnboardingCompleted = false
        OnBoardingController.isOnboardingInProgress = false
        messageDialog.close()
        currentObject = null
        Qt.callLater(impl.destroyTutorial) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
    }

    function finishTutorial() {
        TrackManager.track(TrackReasons.ONBOARDING_FINISH_USED)
        ShellTutorial.isTutorialRunning = false
        OnBoardingController.isOnboardingCompleted = true
        OnBoardingController.isOnboardingInProgress = false
        OnBoardingController.isGuidedTourFinalized = true
        messageDialog.close()
        currentObject = null
        impl.destroyTutorial()
    }

    function resetControllerState() {
        ShellSession.resetRouteSettings = false
        ShellSession.finalServerId = -1
        ShellTutorial.shouldShowFtueCompletionModal = false
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
    }

    // The card's next control: the countdown stops and the step after comes at once.
    function nextStepNow() {
        countdownTimer.stop()
        stepFiveTimer.stop()
        advanceToStep(currentIndex + 1)
    }

    function resetTransientUiState() {
        currentObject = null
        currentRetryAttempt = 0
        countdownTimer.stop()
        autoNextRemaining = autoNextSeconds
    }

    onCurrentIndexChanged: {
        if (currentIndex === 4) {
            autoNextRemaining = autoNextSeconds
            countdownTimer.start()
            stepFiveTimer.restart()
        } else {
            countdownTimer.stop()
            stepFiveTimer.stop()
        }
    }

    Component.onCompleted: startTutorial()

    QtObject {
        id: impl

        property Item savedTarget: null
        property bool destroying: false

        function locateAfterStart() {
            topItem.currentRetryAttempt = 0
            topItem.locateCurrentStep()
        }

        function locateAfterRestart() {
            topItem.currentRetryAttempt = 0
            topItem.locateCurrentStep()
        }

        // After a network-map run the user may have moved on by hand: a page that belongs to a
        // later step jumps there.
        function checkPageAfterResume() {
            if (!ShellTutorial.isTutorialRunning)
                return
            const saved = savedTarget
            savedTarget = null
            const step = topItem.currentStep()
            if (step) {
                const expected = topItem.getPageNameFromScreenUrl(step.screenUrl)
                const current = ShellWindow.pagesLoader.currentPage
                if (expected !== current) {
                    for (let i = topItem.currentIndex + 1; i < topItem.items.length; ++i) {
                        if (topItem.getPageNameFromScreenUrl(topItem.items[i].screenUrl) === current) {
                            topItem.currentIndex = i
                            OnBoardingController.step = i
                            topItem.currentScreenUrl = topItem.items[i].screenUrl
                            topItem.currentRetryAttempt = 0
                            topItem.locateCurrentStep()
                            return
                        }
                    }
                    console.warn("FTUE: No step found matching page", current, "— keeping current step and retrying")
                }
            }
            if (saved) {
                topItem.currentObject = saved
            } else {
                topItem.currentRetryAttempt = 0
                topItem.locateCurrentStep()
            }
        }

        function destroyTutorial() {
            if (destroying)
                return
            destroying = true
            retryTimer.stop()
            countdownTimer.stop()
            stepFiveTimer.stop()
            if (typeof ShellWindow.pagesLoader !== "undefined" && ShellWindow.pagesLoader && ShellWindow.pagesLoader.ftueInstance === topItem)
                ShellWindow.pagesLoader.ftueInstance = null
            topItem.destroy()
        }
    }

    Timer {
        id: stepFiveTimer
        objectName: "stepFiveTimer"
        interval: 20000
        repeat: false
        running: topItem.isStepWithAutoNext
        onTriggered: {
            interval = 20000
            topItem.advanceToStep(5)
        }
    }

    FTUEEffect {
        objectName: "ftueEffect"
        targetItem: markRectangle
        visible: ShellTutorial.isTutorialRunning && !topItem.isPausedByNetworkMap
    }

    // Only the games library and the region selection scroll under the tutorial.
    WheelHandler {
        objectName: "ftueWheelBlocker"
        target: null
        acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
        blocking: true
        enabled: ShellTutorial.isTutorialRunning && !topItem.isPausedByNetworkMap && !topItem.shouldAllowTutorialScroll
        onWheel: event => event.accepted = true
    }

    FTUESteps {
        id: ftueSteps
    }

    Timer {
        id: retryTimer
        objectName: "retryTimer"
        interval: topItem.retryDelay * Math.min(topItem.currentRetryAttempt + 1, topItem.maxRetryFactor)
        repeat: false
        onTriggered: {
            topItem.currentRetryAttempt += 1
            topItem.locateCurrentStep()
        }
    }

    Timer {
        id: countdownTimer
        objectName: "countdownTimer"
        interval: 1000
        repeat: true
        onTriggered: {
            if (topItem.autoNextRemaining > 1)
                topItem.autoNextRemaining -= 1
            else
                stop()
        }
    }

    Connections {
        target: NetworkMapController
        function onNetworkMapStarted() { topItem.suspendForNetworkMap() }
        function onNetworkMapCompleted(success) { topItem.resumeFromNetworkMap() }
    }

    Connections {
        target: ShellWindow.pagesLoader
        function onLoaded() {
            topItem.currentRetryAttempt = 0
            Qt.callLater(topItem.locateCurrentStep) /* Qt 6.4 qmllint takes Qt.callLater for a property */ // qmllint disable type
        }
    }

    Connections {
        target: ShellWindow.pagesLoader.item
        ignoreUnknownSignals: true
        function onFtueEvent(event) { topItem.handleFtueEvent(event) }
    }

    FTUEFrame {
        id: markRectangle
        target: topItem.currentObject
        page: ShellWindow.pagesLoader.item
        visible: !topItem.isPausedByNetworkMap
    }

    FTUEStepDialog {
        id: messageDialog
        controller: topItem
        covered: exitTutorialConfirmationModal.visible
        onOpened: topItem.locateCurrentStep()
        onClosed: {
            if (ShellTutorial.isTutorialRunning)
                topItem.finishTutorial()
        }
        onCloseRequested: {
            if (ShellTutorial.isTutorialRunning)
                exitTutorialConfirmationModal.open()
            else
                topItem.skipTutorial()
        }
    }

    FTUEExitConfirmation {
        id: exitTutorialConfirmationModal
        onExitConfirmed: topItem.skipTutorial()
    }
}
