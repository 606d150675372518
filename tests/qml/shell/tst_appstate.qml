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

    readonly property string images: "qrc:/qt/qml/brevano/content/assets/images/"

    function test_theIconIsRequestedOnceAfterCompletionThenAtEachChange() {
        const icon = Qt.createQmlObject("import brevano; AppIcon { iconSource: \"" + images + "default_process.png\" }",
                                        testCase)
        // The loader is asked once, on completion, and sets the source.
        compare(AppIconsController.fakeCallCount("load"), 1)
        compare(AppIconsController.fakeArgs("load")[0], images + "default_process.png")
        compare(String(icon.source), images + "default_process.png")
        icon.iconSource = images + "default-game-icon.png"
        compare(AppIconsController.fakeCallCount("load"), 2)
        icon.destroy()
    }

    function test_aFailedIconFallsBackToTheDefault() {
        ignoreWarning(new RegExp("missing-icon.png"))
        const icon = Qt.createQmlObject("import brevano; AppIcon { iconSource: \"" + images + "missing-icon.png\" }",
                                        testCase)
        tryCompare(icon, "status", Image.Ready)
        compare(String(icon.source), icon.defaulAppIcon)
        icon.destroy()
    }
}
