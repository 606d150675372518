import QtQuick
import Brevano.DesignTokens

// The text button with a border on no fill, for actions of less weight.
BVButtonBase {
    style: BVButtonBaseStyle {
        containerColorDefault: Theme.comp.button.outlinedContainerColorDefault
        containerColorDisabled: Theme.comp.button.outlinedContainerColor.disabled
        containerColorHovered: Theme.comp.button.outlinedContainerColor.hovered
        containerColorPressed: Theme.comp.button.outlinedContainerColor.pressed
        cornerRadius: Theme.comp.button.baseDefaultContainerCornerRadius
        iconColorDefault: Theme.comp.button.outlinedIconColorDefault
        iconColorDisabled: Theme.comp.button.outlinedIconColor.disabled
        iconColorHovered: Theme.comp.button.outlinedIconColor.hovered
        labelColorDefault: Theme.comp.button.outlinedLabelColorDefault
        labelColorDisabled: Theme.comp.button.outlinedLabelColor.disabled
        labelColorHovered: Theme.comp.button.outlinedLabelColor.hovered
        labelColorPressed: Theme.comp.button.outlinedLabelColor.pressed
        strokeColor: Theme.comp.button.outlinedStrokeColor
        strokeWeight: Theme.comp.button.outlinedStrokeWeight
    }
}
