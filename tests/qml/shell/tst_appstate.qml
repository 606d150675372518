import QtQuick
import QtTest
import brevano

// The first-run flags and the app icon element.
TestCase {
    id: testCase
    name: "AppStateAndIcon"

    function init() {
        OnBoardingController.fakeReset()
        RecentAppsController.fakeReset()
        AppController.fakeReset()
        AppIconsController.fakeReset()
    }

    function test_theGuidedTourIsOfferedOnlyToANewUser_data() {
        return [
            { tag: "new user", finalized: false, recent: [], eligible: true },
            { tag: "one recent app", finalized: false, recent: [{ appId: 12 }], eligible: false },
            { tag: "tour finished", finalized: true, recent: [], eligible: false },
        ]
    }

    function test_theGuidedTourIsOfferedOnlyToANewUser(data) {
        OnBoardingController.isGuidedTourFinalized = data.finalized
        verify(RecentAppsController.fakeSet("recentApps", data.recent))
        compare(AppState.guidedTourEligible, data.eligible)
    }

    function test_theOnboardingSurveyIsPendingUntilShown_data() {
        return [
            { tag: "not shown", state: AppController.NotShown, pending: true },
            { tag: "survey done", state: AppController.SurveyDone, pending: false },
            { tag: "survey sent", state: AppController.SurveySent, pending: false },
        ]
    }

    function test_theOnboardingSurveyIsPendingUntilShown(data) {
        AppController.generalOnboardingState = data.state
        compare(AppState.onboardingPending, data.pending)
    }

    function test_theIconIsRequestedOnceAfterCompletionThenAtEachChange() {
        const icon = Qt.createQmlObject("import brevano; AppIcon { iconSource: \"image://appicon/7\" }", testCase)
        compare(icon.source, "qrc:/qt/qml/brevano/content/assets/images/default-game-icon.png")
        compare(AppIconsController.fakeCallCount("load"), 1)
        compare(AppIconsController.fakeArgs("load")[0], "image://appicon/7")
        icon.iconSource = "image://appicon/8"
        compare(AppIconsController.fakeCallCount("load"), 2)
        icon.destroy()
    }

    function test_aFailedIconFallsBackToTheDefault() {
        const icon = Qt.createQmlObject("import brevano; AppIcon { iconSource: \"image://appicon/7\" }", testCase)
        ignoreWarning(new RegExp("missing-icon.png"))
        icon.source = "qrc:/qt/qml/brevano/content/assets/images/missing-icon.png"
        tryCompare(icon, "status", Image.Ready)
        compare(icon.source, icon.defaulAppIcon)
        icon.destroy()
    }
}
