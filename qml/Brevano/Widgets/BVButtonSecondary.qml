import QtQuick
import Brevano.DesignTokens

// The filled text button for a second prominent action.
BVButtonBase {
    style: BVButtonBaseStyle {
        containerColorDefault: Theme.comp.button.filledSecondaryContainerColorDefault
        containerColorDisabled: Theme.comp.button.filledSecondaryContainerColor.disabled
        containerColorHovered: Theme.comp.button.filledSecondaryContainerColor.hovered
        containerColorPressed: Theme.comp.button.filledSecondaryContainerColor.pressed
        cornerRadius: Theme.comp.button.baseDefaultContainerCornerRadius
        iconColorDefault: Theme.comp.button.filledSecondaryIconColorDefault
        iconColorDisabled: Theme.comp.button.filledSecondaryIconColor.disabled
        iconColorHovered: Theme.comp.button.filledSecondaryIconColor.hovered
        labelColorDefault: Theme.comp.button.filledSecondaryLabelColorDefault
        labelColorDisabled: Theme.comp.button.filledSecondaryLabelColor.disabled
        labelColorHovered: Theme.comp.button.filledSecondaryLabelColor.hovered
        labelColorPressed: Theme.comp.button.filledSecondaryLabelColor.pressed
    }
}
