pragma Singleton
import QtQuick
import brevano

// Flags about the user's way through the first-run experience, derived from the controllers;
// nothing is stored here.
QtObject {
    id: root

    // The guided tour opens by itself only for a user who neither finished it nor used an app.
    readonly property bool guidedTourEligible: !OnBoardingController.isGuidedTourFinalized
            && RecentAppsController.recentApps.length === 0 /* Qt 6.4 qmllint has no type QJsonArray */ // qmllint disable type
    readonly property bool onboardingPending: AppController.generalOnboardingState === AppController.NotShown
}
