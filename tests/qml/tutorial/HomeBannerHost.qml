import QtQuick
import brevano
import "../../../qml/brevano/content/Scripts.js" as Scripts

// The Home page with a banner's action run from inside it, as its banner carousel runs them.
HomePage {
    function runBannerAction(action) {
        Scripts.handleUserMessagesAction(action)
    }
}
