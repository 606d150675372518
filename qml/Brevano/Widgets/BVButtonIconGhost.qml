import QtQuick
import Brevano.DesignTokens

// The icon button with neither fill nor border at rest, for toolbars and inline actions.
BVButtonIconBase {
    style: BVButtonIconStyle {
        containerColorDefault: Theme.comp.buttonIcon.ghostContainerColorDefault
        containerColorDisabled: Theme.comp.buttonIcon.ghostContainerColor.disabled
        containerColorHovered: Theme.comp.buttonIcon.ghostContainerColor.hovered
        containerColorPressed: Theme.comp.buttonIcon.ghostContainerColor.pressed
        cornerRadius: Theme.comp.buttonIcon.baseContainerCornerRadius
        iconColorDefault: Theme.comp.buttonIcon.ghostIconColorDefault
        iconColorDisabled: Theme.comp.buttonIcon.ghostIconColor.disabled
        iconColorHovered: Theme.comp.buttonIcon.ghostIconColor.hovered
    }
}
