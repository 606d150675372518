pragma Singleton
import QtQuick

// The service's public addresses that the screens link to: the web site, the community chat
// invite, the support e-mail and the tournament page. They are settings of the program (the one
// place they are configured, which the native side reads too), taken once at start; tests answer
// AppController.serviceLinks or set them here.
QtObject {
    objectName: "serviceLinks"

    readonly property var configured: {
        const component = Qt.createComponent(Qt.resolvedUrl("ServiceLinksReader.qml"))
        const reader = component.status === Component.Ready ? component.createObject(null) : null
        if (!reader) {
            console.error("[ServiceLinks] cannot read the configured addresses:", component.errorString())
            return ({})
        }
        const links = reader.links
        reader.destroy()
        return links
    }

    property string webSite: configured.webSite || ""
    property string chatInvite: configured.chatInvite || ""
    property string supportEmail: configured.supportEmail || ""
    // Discord's own site, and the invite code of the service's community server there (the last
    // part of the chat invite).
    property string discordSite: "https://discord.com"
    readonly property string discordInviteCode: chatInvite.substring(chatInvite.lastIndexOf("/") + 1)
    // The sign-up page of the tournament the built-in home banner promotes.
    property string tournamentSignUp: configured.tournamentSignUp || ""
    // The marketing tag of this client version that the web site's campaign links carry.
    property string marketingTag: "brevano_client_" + Qt.application.version

    // A page of the web site with the client's campaign tags, in the order the site reads them.
    function campaignPage(path, medium, campaign) {
        return webSite + path + "?utm_source=" + encodeURIComponent(marketingTag)
                + "&utm_medium=" + encodeURIComponent(medium)
                + "&utm_campaign=" + encodeURIComponent(campaign) + "&utm_content=alwayson"
    }
}
