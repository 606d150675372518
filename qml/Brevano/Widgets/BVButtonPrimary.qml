import QtQuick
import Brevano.DesignTokens

// The filled text button for the one most important action of a screen.
BVButtonBase {
    style: BVButtonBaseStyle {
        containerColorDefault: Theme.comp.button.filledPrimaryContainerColorDefault
        containerColorDisabled: Theme.comp.button.filledPrimaryContainerColor.disabled
        containerColorHovered: Theme.comp.button.filledPrimaryContainerColor.hovered
        containerColorPressed: Theme.comp.button.filledPrimaryContainerColor.pressed
        cornerRadius: Theme.comp.button.baseDefaultContainerCornerRadius
        iconColorDefault: Theme.comp.button.filledPrimaryIconColorDefault
        iconColorDisabled: Theme.comp.button.filledPrimaryIconColor.disabled
        iconColorHovered: Theme.comp.button.filledPrimaryIconColor.hovered
        labelColorDefault: Theme.comp.button.filledPrimaryLabelColorDefault
        labelColorDisabled: Theme.comp.button.filledPrimaryLabelColor.disabled
        labelColorHovered: Theme.comp.button.filledPrimaryLabelColor.hovered
        labelColorPressed: Theme.comp.button.filledPrimaryLabelColor.pressed
    }
}
