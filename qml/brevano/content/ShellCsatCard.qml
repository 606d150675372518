import QtQuick
import brevano
import Brevano.LayeringSystem

// The survey host's satisfaction card, made when a card opens. Reads the host's loader
// `popOverCSAT` and the main window's names from the loader's context.
// qmllint disable unqualified
PopOverCSAT {
    appId: popOverCSAT.appId
    appName: popOverCSAT.appName ? String(popOverCSAT.appName) : ""
    connectionId: popOverCSAT.connectionId
    blurSource: rowLayoutMain
    mainContext: main
    onClosed: popOverCSAT.openCSAT = false
    onSubmitted: score => {
        popOverCSAT.answered = true
        popOverCSAT.chosenRating = score
        popOverCSAT.openCSAT = false
        Snackbar.show("csat-feedback-sent", Snackbar.success, qsTranslate("Main", "Feedback sent!"),
                      qsTranslate("Main", "Thank you for your feedback."))
    }
    // A refused answer keeps the card open to send again, and says so.
    Connections {
        target: AppController
        function onCsatReportFailed() {
            Snackbar.show("csat-feedback-error", Snackbar.warning, qsTranslate("Main", "Feedback not sent"),
                          qsTranslate("Main", "Your feedback could not be sent. Please try again."))
        }
    }
}
