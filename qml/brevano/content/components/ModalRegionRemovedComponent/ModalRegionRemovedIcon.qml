import QtQuick
import brevano
import "../../Scripts.js" as Scripts

// One of the icons of a server notice (ModalRegionRemovedComponent): the game's, or the flag of
// the server's country.
AppIcon {
    required property ModalRegionRemovedComponent notice
    required property bool flag

    iconSource: flag ? Scripts.flagSource(notice.countryCode) : "image://appicon/" + notice.appId
}
