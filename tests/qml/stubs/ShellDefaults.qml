import QtQuick
import brevano

// Puts the shell singletons back to the state a fresh main window starts with, for tests that
// run several screens or windows in one engine (the singletons outlive each of them).
QtObject {
    function restore() {
        ShellWindow.scaleAnimated = false
        ShellWindow.resizeAspectRatio = 1
        ShellWindow.overlay = false
        ShellWindow.blur = false
        ShellWindow.isAnimationRunning = false
        ShellTutorial.isTutorialRunning = false
        ShellTutorial.isTutorialStarted = Qt.binding(() => OnBoardingController.isOnboardingInProgress)
        ShellTutorial.shouldShowFtueCompletionModal = false
        ShellTutorial.pendingFtueCompletionModalAfterApplySuccess = false
        ShellToasts.isToastVisible = false
        ShellToasts.isToastAutoHideVisible = false
        ShellToasts.needsRestartToast = false
        ShellToasts.shouldShowRestartToast = false
        ShellSession.isLogged = false
        ShellSession.autoLoginEnabled = true
        ShellSession.isSidebarNavbarVisible = true
        ShellSession.isNetworkmapFinished = false
        ShellSession.signedInScreensDue = false
        ShellSession.needsUpdate = false
        ShellSession.resetRouteSettings = false
        ShellSession.finalServerId = 0
        ShellSession.serversUnavailable = []
        ShellSession.isAnyServerUnavailable = false
        ShellSession.pendingAsiaAutomaticFSDialog = false
        ShellSession.showTrafficShaperDisabledDialog = false
        ShellSession.currentTabIndexDiagnosticsPage = 0
        ShellSession.bannerCarouselVisible = true
        ShellSession.userClosedBanner = false
        ShellSession.notificationsLength = 0
        ShellSession.npsCloseSurvey = null
    }
}
