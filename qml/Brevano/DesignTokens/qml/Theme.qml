pragma Singleton
import QtQuick
// The folder, not the module, which would load this singleton again while it is being made.
import "generated"

// The one entry point for readers of tokens: `Theme.comp` and `Theme.sys`, whose members are
// typed, so qmllint checks every token a reader names.
QtObject {
    readonly property DarkTheme currentTheme: DarkTheme {}
    readonly property DarkThemeComp comp: currentTheme.comp
    readonly property DarkThemeSys sys: currentTheme.sys
}
