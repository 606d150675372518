import QtQuick
import brevano

// The game icon of a subpage's header (BrevanoPageHeader).
AppIcon {
    required property Brevano_Page page

    width: 40
    height: 40
    iconSource: page.subpageGameIcon
}
