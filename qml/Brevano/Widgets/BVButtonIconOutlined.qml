import QtQuick
import Brevano.DesignTokens

// The icon button whose border shows at rest and while disabled and fades under the pointer.
BVButtonIconBase {
    style: BVButtonIconStyle {
        containerColorDefault: Theme.comp.buttonIcon.outlinedContainerColorDefault
        containerColorDisabled: Theme.comp.buttonIcon.outlinedContainerColor.disabled
        containerColorHovered: Theme.comp.buttonIcon.outlinedContainerColor.hovered
        containerColorPressed: Theme.comp.buttonIcon.outlinedContainerColor.pressed
        cornerRadius: Theme.comp.buttonIcon.baseContainerCornerRadius
        iconColorDefault: Theme.comp.buttonIcon.outlinedIconColorDefault
        iconColorDisabled: Theme.comp.buttonIcon.outlinedIconColor.disabled
        iconColorHovered: Theme.comp.buttonIcon.outlinedIconColor.hovered
        strokeColorDefault: Theme.comp.buttonIcon.baseStrokeColorDefault
        strokeColorDisabled: Theme.comp.buttonIcon.baseStrokeColor.disabled
        strokeWeight: Theme.comp.buttonIcon.baseStrokeWeight
    }
}
