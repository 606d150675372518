import QtQuick
import brevano
import Brevano.LayeringSystem

// The survey host's satisfaction card, made when a card opens: shows its loader's connection and
// tells it what became of the card.
PopOverCSAT {
    readonly property ShellCsatHost host: parent as ShellCsatHost

    appId: host.appId
    appName: host.appName ? String(host.appName) : ""
    connectionId: host.connectionId
    blurSource: host.blurSource
    onClosed: host.openCSAT = false
    onSubmitted: score => {
        host.answered = true
        host.chosenRating = score
        host.openCSAT = false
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
