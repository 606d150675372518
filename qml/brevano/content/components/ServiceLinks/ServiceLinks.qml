pragma Singleton
import QtQuick

// The service's public addresses that the screens link to, in one place: the web site, the
// community chat invite and the support e-mail. Tests and deployments set them here.
QtObject {
    objectName: "serviceLinks"

    property string webSite: "https://www.brevano.com"
    property string chatInvite: "https://discord.gg/brevano"
    property string supportEmail: "support@brevano.com"
    // Discord's own site and the invite code of the service's community server there.
    property string discordSite: "https://discord.com"
    property string discordInviteCode: "brevano"
    // The sign-up page of the tournament the built-in home banner promotes.
    property string tournamentSignUp: "https://www.brevano.com/torneios"
    // The marketing tag of this client version that the web site's campaign links carry.
    property string marketingTag: "brevano_client_" + Qt.application.version

    // A page of the web site with the client's campaign tags, in the order the site reads them.
    function campaignPage(path, medium, campaign) {
        return webSite + path + "?utm_source=" + encodeURIComponent(marketingTag)
                + "&utm_medium=" + encodeURIComponent(medium)
                + "&utm_campaign=" + encodeURIComponent(campaign) + "&utm_content=alwayson"
    }
}
