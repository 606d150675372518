import QtQuick
import QtQuick.Layouts
import brevano

// The home page's first row: the connection bar in its home form, which lists the recent apps
// itself. This row only adds an analytics event to two of the bar's actions and the error card.
ConnectionBar {
    id: recentApps
    objectName: "recentApps"

    property bool isErrorMode: false

    isHomePage: true
    spacing: 0
    Layout.fillWidth: true

    // Opening the game page is the bar's own work; the row only reports which app it was.
    onConfigureRoutesClicked: appId => TrackManager.trackApp(TrackReasons.HOME_CARD_CONNECTION_BAR_APP_CLICKED, appId)
    onOptimizeClicked: TrackManager.track(TrackReasons.HOME_CONNECTION_BAR_OPTIMIZE_CLICKED)

    // As wide as the row; a fixed height, since the row's own height is the sum of its items.
    Error {
        objectName: "recentAppsError"
        visible: recentApps.isErrorMode
        Layout.alignment: Qt.AlignCenter
        Layout.preferredWidth: recentApps.width
        Layout.preferredHeight: 250 * ShellWindow.resizeAspectRatio
    }
}
