import QtQuick

// What the cards of the login view read of it and set: which card shows, the provider of a
// browser sign-in, and what the form hands to the password-change card after a sign-in with a
// temporary password. The view is one; a card's test stands in for the view with a bare one.
Item {
    property bool isLoading: false
    property bool isTwoFactor: false
    // Set by the form after a sign-in with a temporary password, and by that card itself.
    property bool isPasswordChange: false
    property bool needsUpdate: false
    property string currentSSOService: ""

    // The hand-over to the password-change card, which needs the password to change it.
    property string handOverEmail: ""
    property string handOverPassword: ""
    property bool handOverRememberCredentials: false
    property var handOverInitialData: null

    // The form started a browser sign-in: the view shows its wait until the sign-in begins or fails.
    signal ssoWaitRequested()
}
