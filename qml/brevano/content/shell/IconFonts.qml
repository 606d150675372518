pragma Singleton
import QtQuick

// The icon fonts' families: the main window puts in the names its font loaders report, or the
// families the program registered at start (IconGlyphs); a test's stub puts in the latter. The
// module's singletons import nothing of the module: Qt 6.4 reports two singletons that import
// their own module as a cyclic dependency.
QtObject {
    objectName: "iconFonts"

    property string fontAwesome: ""
    // No regular face is shipped (it shares the solid face's family and would catch every text
    // left at normal weight): outline pictures are images, and this name is the solid family.
    readonly property string fontAwesomeClassicRegular: fontAwesome
    property string fontAwesomeBrandsRegular: ""
    // The product's own glyphs are mapped onto the solid set (IconGlyphs).
    property string fontAwesomeCustomBrevano: ""
}
