import QtQuick
import brevano

// The guided tour's welcome card, made only while it shows. Its texts keep the tour's translation
// context.
ModalGuidedTour {
    // The tour that shows it, whose loader holds where it was asked for.
    required property ShellGuidedTour tour

    titleText: qsTranslate("ShellGuidedTour", "Welcome to Brevano")
    descriptionText: qsTranslate("ShellGuidedTour", "Get the lowest ping and zero packet loss in under 60 seconds.\nPick your game and we handle the rest.")
    primaryButtonText: qsTranslate("ShellGuidedTour", "Explore on my own")
    secondaryButtonText: qsTranslate("ShellGuidedTour", "Start")
    isFinishVariant: false
    startTutorialOnSecondaryAction: true
    showAnimation: false

    Component.onCompleted: {
        open()
        TrackManager.track(TrackReasons.APP_MODAL_GUIDED_TOUR_VIEWED, { origin: tour.guidedTourModalLoader.origin })
    }
    onClosed: {
        if (!tourWillStart)
            TrackManager.track(TrackReasons.APP_MODAL_GUIDED_TOUR_DISMISS_CLICKED)
        tour.guidedTourModalLoader.active = false
    }
}
